// SPDX-License-Identifier: MIT
#include "ui/widgets/ScrollContentCenterer.h"

#include "engine/object/Transform.h"
#include "engine/time/FrameClock.h"

namespace {
// Steps a scroll view frame by frame until a child meets the marker, the list reaches an end or
// the user drags. AdjustPivotToCenterChild starts the routine, and OnDrag signals it through
// didDrag, which the loop checks on each pass.
float Distance(const engine::Transform& a, const engine::Transform& b) {
    return (a.position() - b.position()).magnitude();
}
}  // namespace

void ScrollContentCenterer::AdjustPivotToCenterChild(engine::RectTransform* childRT) {
    // Two running routines would both write the scroll position, so the earlier one is stopped
    // before the flags are reset.
    if (adjustCoroutine) StopRoutine(adjustCoroutine);
    isCheckingForDrag = true;
    didDrag = false;
    adjustCoroutine = StartRoutine(CenterChild(childRT));
}

void ScrollContentCenterer::SetVNP(float pct) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(pct);
}

void ScrollContentCenterer::OnDrag(engine::PointerEventData&) {
    // Drags count only while a request is pending, its initial delay included.
    if (!isCheckingForDrag) return;
    didDrag = true;
    isCheckingForDrag = false;
}

engine::Routine ScrollContentCenterer::CenterChild(engine::Ref<engine::RectTransform> child) {
    if (!child || !screenCenter || !scrollRect) co_return;
    float d = Distance(*child, *screenCenter);
    co_await engine::Seconds{adjustDelay};
    while (true) {
        // The child or the marker may go while the list scrolls; the request then has nothing to do.
        if (!child || !screenCenter || !scrollRect) break;
        if (d <= restDistance || didDrag) break;
        const float step = engine::Time::smoothDeltaTime() * adjustSpeed;
        const bool below = child->position().y < screenCenter->position().y;
        // At speed 1 and a 0.02 s frame, a child below the marker takes the position from 0.5 to
        // 0.48.
        const float position = scrollRect->verticalNormalizedPosition() + (below ? -step : step);
        if (position <= 0 || position >= 1) {
            scrollRect->StopMovement();
            scrollRect->SetVerticalNormalizedPosition(position <= 0 ? 0.f : 1.f);
            break;
        }
        scrollRect->SetVerticalNormalizedPosition(position);
        const float childY = child->position().y, markerY = screenCenter->position().y;
        // Ends once the child meets or crosses the marker; a step larger than restDistance could
        // otherwise swing back and forth around it.
        if (below ? childY >= markerY : childY <= markerY) break;
        co_await engine::NextFrame{};
        if (!child || !screenCenter) break;
        d = Distance(*child, *screenCenter);
    }
    isCheckingForDrag = false;
    didDrag = false;
}
