// SPDX-License-Identifier: MIT
#include "ui/cardview/ButtonPressFeatCard.h"

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/UIObjects.h"
#include "ui/shell/OverlayManager.h"

using engine::Vector3;

// Shrinks a card on press and restores it on release, with the running Animate routine's handle
// kept in inTransition so that the next one can stop it. A press records the current scale as
// initScale, and Release animates back to it from wherever the scale stands, so letting go halfway
// through does not jump.
void ButtonPressFeatCard::Start() {
    if (!buttonRect) buttonRect = &engine::EnsureRectTransform(gameObject());
}

void ButtonPressFeatCard::OnEnable() {
    if (buttonRect) buttonRect->SetLocalScale(initScale);
}

engine::Routine ButtonPressFeatCard::Animate(Vector3 from, Vector3 to) {
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (buttonRect) buttonRect->SetLocalScale(Vector3::Lerp(from, to, t / duration));
        co_await engine::NextFrame{};
    }
    // The loop ends before t / duration reaches 1, so the exact end scale is set here; a duration
    // of 0 comes straight to this line.
    if (buttonRect) buttonRect->SetLocalScale(to);
    inTransition.reset();
}

void ButtonPressFeatCard::Release() {
    if (!buttonRect) return;
    if (inTransition) StopRoutine(*inTransition);
    inTransition = StartRoutine(Animate(buttonRect->localScale(), initScale));
}

void ButtonPressFeatCard::OnPointerDown(engine::PointerEventData&) {
    buttonPressed = true;
    if (buttonRect) {
        // The carousel scales its cells as they move, so the reference is taken again at each press.
        initScale = buttonRect->localScale();
        if (inTransition) StopRoutine(*inTransition);
        // The target is relative to the cell's own scale: 0.8 shrinks to 0.8 times 0.95, which is
        // 0.76.
        inTransition = StartRoutine(Animate(initScale, Vector3::Scale(initScale, endSize)));
    }
    if (auto* scroller = dynamic_cast<PausableScroller*>(scrollerController.get())) scroller->PauseScroll();
}

void ButtonPressFeatCard::OnPointerUp(engine::PointerEventData&) {
    buttonPressed = false;
    Release();
}

void ButtonPressFeatCard::OnPointerClick(engine::PointerEventData&) {
    Release();
    if (buttonRect) buttonRect->SetLocalScale(initScale);
}

void ButtonPressFeatCard::OnPointerExit(engine::PointerEventData&) {
    if (!buttonPressed && inTransition) Release();
}
