// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Signal.h"

// A hold-to-trigger button: held for holdTime it flashes and then runs its work once. It is idle, held,
// or flashing (and not clickable).
class DebugButtonActions : public engine::MonoBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  public:
    using DebugButtonEvent = engine::Signal<>;

    DebugButtonEvent work;
    float holdTime = 1.5f;
    float holdTimer = 0;
    bool held = false;
    // The flash alternates these.
    engine::Color flashColor{0.2f, 0.8f, 0.3f, 1};
    engine::Color pressedColor{0.784f, 0.784f, 0.784f, 1};

    void OnHoldDown();
    void OnRelease();
    bool flashing() const { return static_cast<bool>(flash_); }

    void OnPointerDown(engine::PointerEventData&) override { OnHoldDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnRelease(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine Flash();
    // Back to idle: clickable, untinted, not held.
    void Restore();
    bool CanHold() const;

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> image_;
    engine::RoutineHandle flash_;
};
