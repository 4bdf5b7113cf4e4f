// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class PausableScroller;

// The press feedback of a featured carousel card: it shrinks while pressed and springs back, with no
// highlight and no sound; pressing it pauses the carousel.
class ButtonPressFeatCard : public engine::MonoBehaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler,
                            public engine::IPointerExitHandler {
  public:
    engine::Ref<engine::RectTransform> buttonRect;
    engine::Vector3 initScale = engine::Vector3::one();
    float duration = 0.1f;
    engine::Vector3 endSize{0.95f, 0.95f, 0.95f};
    std::optional<engine::RoutineHandle> inTransition;
    bool buttonPressed = false;
    // The carousel, as a component that is also a PausableScroller.
    engine::Ref<engine::MonoBehaviour> scrollerController;

    void SetScrollerController(engine::MonoBehaviour* controller) { scrollerController = controller; }

    void Start() override;
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

  private:
    engine::Routine Animate(engine::Vector3 from, engine::Vector3 to);
    void Release();
};
