// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "ui/search/RangedSlider.h"

// A dot on a section's header that shows when the section's controls narrow the search.
class SelectedSearchIndicator : public engine::MonoBehaviour {
  public:
    // Whose toggles it watches; optional.
    engine::Ref<engine::GameObject> togglesGroup;
    // Whose range it watches; optional.
    engine::Ref<RangedSlider> rangedSlider;
    engine::Ref<engine::Image> image;

    // Shown exactly when a toggle under togglesGroup is on.
    void SetToggleIndicator();
    // Shown exactly when the range (low, high) is narrower than the slider's span.
    void SetRangedIndicator(engine::Vector2 newRange);

    void Start() override;

  private:
    void Show(bool shown);
};
