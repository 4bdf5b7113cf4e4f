// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

// Shows a scroll handle while the user drags and fades it out once the list has slowed down.
class AutoHideScrollHandle : public engine::MonoBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
  public:
    engine::Ref<engine::Image> scrollHandle;
    // Scroll speed, content units per second.
    float beginFadeThreshold = 10;
    float fadeDuration = 1;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::clear();
    bool isDragging = false;
    engine::RoutineHandle fadeCoroutine;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Start() override { m_scroller = GetComponent<engine::ScrollRect>(); }

  private:
    engine::Routine Fade();
    bool SlowEnough() const;

    engine::Ref<engine::ScrollRect> m_scroller;
};
