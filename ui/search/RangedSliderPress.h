// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/search/RangedSlider.h"

// The press feedback of a ranged slider: the handle being moved shrinks, both spring back once the
// range is final, and the highlight changes colour while the slider is pressed.
class RangedSliderPress : public engine::MonoBehaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler {
  public:
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::white();
    engine::Ref<engine::RectTransform> leftHandle;
    engine::Ref<engine::RectTransform> rightHandle;
    engine::Ref<engine::Image> highlight;
    float duration = 0.1f;
    engine::Vector3 endSize{0.85f, 0.85f, 0.85f};
    engine::Ref<RangedSlider> rSlider;

    void MinValueChanged(float value);
    void MaxValueChanged(float value);
    // The pair (minimum, maximum).
    void RangeFinalized(engine::Vector2 range);
    void PlayButtonReset();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData&) override {}

    void Start() override;

  private:
    engine::Routine ColorAnimation(engine::Color from, engine::Color to);
};
