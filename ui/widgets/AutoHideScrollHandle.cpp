// SPDX-License-Identifier: MIT
#include "ui/widgets/AutoHideScrollHandle.h"

#include "engine/time/FrameClock.h"

// Shows the handle in startColor during a drag and fades it afterwards. Beginning a drag stops a
// running fade; ending one starts a new fade, which waits for the list to slow down before it
// touches the colour.
void AutoHideScrollHandle::OnBeginDrag(engine::PointerEventData&) {
    if (fadeCoroutine) StopRoutine(fadeCoroutine);
    fadeCoroutine = {};
    if (scrollHandle) scrollHandle->SetColor(startColor);
    isDragging = true;
}

void AutoHideScrollHandle::OnEndDrag(engine::PointerEventData&) {
    fadeCoroutine = StartRoutine(Fade());
    isDragging = false;
}

bool AutoHideScrollHandle::SlowEnough() const {
    const engine::ScrollRect* scroller = m_scroller.get();
    // Without a scroll rect only the drag flag holds the fade back.
    return !isDragging && (!scroller || scroller->velocity().magnitude() < beginFadeThreshold);
}

engine::Routine AutoHideScrollHandle::Fade() {
    engine::Until slowed{[this] { return SlowEnough(); }};
    co_await slowed;
    for (float t = 0; t < fadeDuration; t += engine::Time::smoothDeltaTime()) {
        if (scrollHandle) scrollHandle->SetColor(engine::Color::Lerp(startColor, endColor, t / fadeDuration));
        co_await engine::NextFrame{};
    }
    // The loop ends before its blend reaches 1, so the exact end colour is set here.
    if (scrollHandle) scrollHandle->SetColor(endColor);
}
