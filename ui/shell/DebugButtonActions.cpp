// SPDX-License-Identifier: MIT
#include "ui/shell/DebugButtonActions.h"

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"

void DebugButtonActions::Awake() {
    button_ = GetComponent<engine::Button>();
    image_ = GetComponent<engine::Image>();
}

bool DebugButtonActions::CanHold() const {
    const engine::Button* button = button_.get();
    return button && button->IsInteractable() && button->isActiveAndEnabled();
}

void DebugButtonActions::OnHoldDown() {
    // A press during the flash, or on a button switched off, starts nothing.
    if (flash_ || !CanHold()) return;
    held = true;
}

void DebugButtonActions::OnRelease() {
    held = false;
    holdTimer = 0;
}

void DebugButtonActions::Update() {
    if (!held) return;
    // Switched off mid-hold: the hold ends there.
    if (!CanHold()) {
        OnRelease();
        return;
    }
    holdTimer += engine::Time::deltaTime();
    if (holdTimer < holdTime) return;
    holdTimer = 0;
    held = false;
    if (engine::Button* button = button_.get()) button->SetInteractable(false);
    flash_ = StartRoutine(Flash());
}

engine::Routine DebugButtonActions::Flash() {
    for (int i = 0; i < 6; ++i) {
        if (engine::Image* image = image_.get()) image->SetColor(i % 2 == 0 ? flashColor : pressedColor);
        co_await engine::Seconds{0.08f};
    }
    flash_ = {};
    Restore();
    work.Invoke();
}

void DebugButtonActions::Restore() {
    if (engine::Button* button = button_.get()) button->SetInteractable(true);
    if (engine::Image* image = image_.get()) image->SetColor(engine::Color::white());
    held = false;
    holdTimer = 0;
}

void DebugButtonActions::OnDisable() {
    // Leaving the screen stops the flash; the button must not stay locked and tinted, and the work
    // of an unfinished flash does not run.
    if (flash_) {
        StopRoutine(flash_);
        flash_ = {};
        Restore();
    }
    held = false;
    holdTimer = 0;
}
