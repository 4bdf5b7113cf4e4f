// SPDX-License-Identifier: MIT
#include "ui/widgets/DragObj.h"

#include "engine/time/FrameClock.h"
#include "engine/ui/PointerEventData.h"

using engine::Vector2;

namespace {

// Moves a panel with the pointer and brings it back when it is let go too far out. ComputeBounds
// sets the limits at start, so a later change of the panel's size needs another call. The press
// handler records where pointer and panel stand, and OnDrag works from those two positions, not
// from the previous move. Past the soft bounds a curve-driven offset pulls against the drag, and
// OnEndDrag leaves the way back to the SpringBack routine.
float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : engine::Mathf::Clamp01((value - a) / (b - a));
}

}  // namespace

void DragObj::Start() {
    ComputeBounds();
}

// A panel 400 wide and 600 high gets soft bounds of -300 to 300 in x and -550 to 350 in y, and
// hard ones of -700 to 700 and -950 to 750.
void DragObj::ComputeBounds() {
    if (!dragObj) return;
    const engine::Rect r = dragObj->rect();
    minValueX = -100 - r.width / 2;
    maxValueX = r.width / 2 + 100;
    minValueY = -250 - r.height / 2;
    maxValueY = r.height / 2 + 50;
    absMinValueX = minValueX - kHardMargin;
    absMaxValueX = maxValueX + kHardMargin;
    absMinValueY = minValueY - kHardMargin;
    absMaxValueY = maxValueY + kHardMargin;
}

bool DragObj::OutsideSoftBounds(Vector2 p) const {
    return p.x < minValueX || p.y < minValueY || p.x > maxValueX || p.y > maxValueY;
}

void DragObj::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    initDragPos = eventData.position;
    if (dragObj) initObjPos = dragObj->anchoredPosition();
    eventData.useDragThreshold = false;
}

void DragObj::OnBeginDrag(engine::PointerEventData&) {
    isDragging = true;
}

void DragObj::OnDrag(engine::PointerEventData& eventData) {
    if (!dragObj) return;
    const Vector2 wanted = initObjPos + (eventData.position - initDragPos);
    const Vector2 current = dragObj->anchoredPosition();
    // The test uses the position before this move, so resistance sets in one drag event after the
    // panel crosses a soft bound. With minValueX -300, absMinValueX -700, the linear curve and a
    // resistance of 50, a wanted x of -500 is halfway, so offsetX is 25 and the panel goes to
    // -475.
    if (OutsideSoftBounds(current)) {
        if (current.x < minValueX)
            offsetX = resistCurve.Evaluate(InverseLerp(minValueX, absMinValueX, wanted.x)) * resistance;
        else if (current.x > maxValueX)
            offsetX = -(resistCurve.Evaluate(InverseLerp(maxValueX, absMaxValueX, wanted.x)) * resistance);
        if (current.y < minValueY)
            offsetY = resistCurve.Evaluate(InverseLerp(minValueY, absMinValueY, wanted.y)) * resistance;
        else if (current.y > maxValueY)
            offsetY = -(resistCurve.Evaluate(InverseLerp(maxValueY, absMaxValueY, wanted.y)) * resistance);
    }
    dragObj->SetAnchoredPosition({engine::Mathf::Clamp(wanted.x + offsetX, absMinValueX, absMaxValueX),
                                  engine::Mathf::Clamp(wanted.y + offsetY, absMinValueY, absMaxValueY)});
}

void DragObj::OnEndDrag(engine::PointerEventData& eventData) {
    if (dragObj && OutsideSoftBounds(dragObj->anchoredPosition())) {
        // A spring-back still running from an earlier release gives way to this one.
        StopRoutine(springBack_);
        isTransistioning = true;
        springBack_ = StartRoutine(SpringBack(dragObj->anchoredPosition()));
    }
    isDragging = false;
    eventData.useDragThreshold = true;
    // Cleared so that the next drag starts without this one's resistance.
    offsetX = 0;
    offsetY = 0;
}

engine::Routine DragObj::SpringBack(Vector2 from) {
    // Each axis is clamped on its own, so one that is already inside stays put while the other
    // returns.
    Vector2 target = from;
    if (target.x < minValueX) target.x = minValueX;
    if (target.x > maxValueX) target.x = maxValueX;
    if (target.y < minValueY) target.y = minValueY;
    if (target.y > maxValueY) target.y = maxValueY;
    for (float t = 0; t < kSpringBackSeconds; t += engine::Time::smoothDeltaTime()) {
        if (!dragObj) co_return;
        const float k = returnCurve.Evaluate(t / kSpringBackSeconds);
        dragObj->SetAnchoredPosition(from + (target - from) * k);
        co_await engine::NextFrame{};
    }
    // The loop stops before t reaches the full time, so the exact target is set here.
    if (dragObj) dragObj->SetAnchoredPosition(target);
    isTransistioning = false;
}
