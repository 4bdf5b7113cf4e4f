// SPDX-License-Identifier: MIT
#include "ui/cardview/PinchToZoom.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/cardview/FullCardUIAnimations.h"
#include "ui/widgets/DragObj.h"
#include "ui/widgets/DragToSelect.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Turns touches into the scale and position of one image. Update follows a pinch from its first
// two-finger frame to the frame with no touches, OnPointerUp handles taps, and both hand the
// movement that follows to a routine through StartAnimation. firstTouch is false while a pinch is
// under way and isTransitioning holds the running animation, which keeps pinches, taps and
// animations from overlapping. The pivot sits between the fingers during a pinch and returns to
// the centre on release, because the routines measure positions from a centred pivot.
Vector2 Lerp2(Vector2 a, Vector2 b, float k) {
    return a + (b - a) * k;
}

bool Running(engine::RoutineHandle handle) {
    engine::Runtime* runtime = engine::Runtime::Current();
    return handle && runtime && runtime->routines().IsRunning(handle);
}

}  // namespace

void PinchToZoom::Awake() {
    if (zoomObj) aspFitter = zoomObj->gameObject().GetComponent<engine::AspectRatioFitter>();
}

void PinchToZoom::Start() {
    StartRoutine(DisableAspectRatioFitterOnDelay());
}

void PinchToZoom::OnEnable() {
    if (zoomObj) {
        zoomObj->SetLocalScale({1, 1, 1});
        zoomObj->SetPivot({0.5f, 0.5f});
    }
    EnableDragObj(false);
}

void PinchToZoom::OnDisable() {
    // The routine stops with the object; a handle left behind would make every later touch wait for it.
    isTransitioning.reset();
    // A pinch cut short by disabling is forgotten; otherwise the next frame without touches would
    // be handled as its release.
    firstTouch = true;
}

float PinchToZoom::Scale() const {
    return zoomObj ? zoomObj->localScale().x : 1;
}

void PinchToZoom::SetScale(float scale) {
    if (zoomObj) zoomObj->SetLocalScale({scale, scale, scale});
}

bool PinchToZoom::Animating() const {
    return isTransitioning && Running(*isTransitioning);
}

void PinchToZoom::EnableDragObj(bool on) {
    if (dragObj) dragObj->SetEnabled(on);
}

void PinchToZoom::EnablePager(bool on) {
    if (dragToSelect) dragToSelect->SetEnabled(on);
}

bool PinchToZoom::PagerDragging() const {
    return dragToSelect && dragToSelect->isDragging();
}

bool PinchToZoom::PanelBusy() const {
    return dragObj && (dragObj->isDragging || dragObj->isTransistioning);
}

void PinchToZoom::ToggleUI(bool isOn) {
    if (!fullCardUI) return;
    if (isOn)
        fullCardUI->FadeInObjs();
    else
        fullCardUI->FadeOutObjs();
    fullCardUI->SetCloseBtnActive(isOn);
}

// Needs two touches and a zoomObj; Update has checked both before it calls this.
Vector2 PinchToZoom::PinchCentre() const {
    const Vector2 a = engine::Input::GetTouch(0).position;
    const Vector2 b = engine::Input::GetTouch(1).position;
    const Vector2 local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*zoomObj, (a + b) * 0.5f);
    const engine::Rect r = zoomObj->rect();
    return PinchZoomCore::PivotOf(local, {r.width, r.height});
}

// Moves the pivot but only returns the anchored position that makes up for it. The caller must
// apply that position, or the image jumps.
Vector2 PinchToZoom::SetPivotAndOffset(Vector2 newPivot) {
    const Vector2 old = zoomObj->pivot();
    zoomObj->SetPivot(newPivot);
    const Vector3 s = zoomObj->localScale();
    const engine::Rect r = zoomObj->rect();
    return PinchZoomCore::Repivoted(zoomObj->anchoredPosition(), {s.x, s.y}, old, newPivot,
                                    {r.width, r.height});
}

void PinchToZoom::Update() {
    if (!zoomObj || Animating()) return;
    const int touches = engine::Input::touchCount();
    if (touches == 2) {
        EnablePager(false);
        EnableDragObj(false);
        const Vector2 a = engine::Input::GetTouch(0).position;
        const Vector2 b = engine::Input::GetTouch(1).position;
        const float distance = (b - a).magnitude();
        if (firstTouch) {
            ToggleUI(false);
            startDist = distance;
            startPivot = PinchCentre();
            zoomObj->SetAnchoredPosition(SetPivotAndOffset(startPivot));
            startScale = Scale();
            firstTouch = false;
        }
        // The target is measured from the pinch's start, not from the last frame. With a start
        // scale of 1 and fingers going from 200 to 300 apart it is 1.5, and the first step takes
        // the scale from 1 to about 1.245.
        const float target = PinchZoomCore::TargetScale(startScale, startDist, distance);
        SetScale(limits.Resisted(Scale(), target, resistCurve));
    } else if (touches == 0) {
        // A single remaining finger reaches neither branch, so the pinch stays open until the last
        // finger lifts.
        if (!firstTouch) {
            zoomObj->SetAnchoredPosition(SetPivotAndOffset({0.5f, 0.5f}));
            // Released at 2.3, the image is past the upper limit and panning stays off until
            // ReturnToMax has brought it to 2.
            EnableDragObj(CheckDragObjEnable());
            switch (limits.AfterPinch(Scale())) {
                case PinchZoomCore::Settle::ToRest:
                    StartAnimation(ReturnToMin(PinchZoomCore::kReturnTime));
                    break;
                case PinchZoomCore::Settle::ToMax:
                    StartAnimation(ReturnToMax(PinchZoomCore::kReturnTime));
                    break;
                case PinchZoomCore::Settle::Stay:
                    break;
            }
        }
        firstTouch = true;
    }
}

void PinchToZoom::OnPointerDown(engine::PointerEventData& eventData) {
    touchPos = eventData.position;
}

void PinchToZoom::OnPointerUp(engine::PointerEventData& eventData) {
    // With firstTouch false a pinch is still open, so a finger lifted from it does not count as a
    // tap.
    if (!firstTouch || Animating() || PagerDragging() || PanelBusy()) return;
    // The threshold is read again at each release; with no current event system the last value
    // stays in use.
    if (const engine::EventSystem* events = engine::EventSystem::current())
        limits.tapDistance = static_cast<float>(events->pixelDragThreshold());
    if (!limits.IsTap(touchPos, eventData.position)) return;
    const float scale = Scale();
    // A scale between rest and the zoom threshold, such as 1.01, matches neither case and the tap
    // does nothing.
    if (limits.IsAtRest(scale))
        StartAnimation(OnFirstTap(PinchZoomCore::kLiftTime));
    else if (limits.IsZoomed(scale))
        StartAnimation(ReturnToMin(PinchZoomCore::TapReturnTime(scale)));
}

void PinchToZoom::ReturnToDefault() {
    if (!firstTouch || Animating() || PagerDragging() || PanelBusy()) return;
    StartAnimation(ReturnToMin(PinchZoomCore::kReturnTime));
}

void PinchToZoom::StartAnimation(engine::Routine routine) {
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine that has already ended by now must not leave its handle behind, so the handle is
    // kept only while it runs.
    if (Running(handle))
        isTransitioning = handle;
    else
        isTransitioning.reset();
}

engine::Routine PinchToZoom::Settle(float toScale, Vector2 start, Vector2 end, float duration) {
    const float from = Scale();
    // A duration of 0 skips the loop, and with it the division, and goes straight to the end
    // values.
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (!zoomObj) co_return;
        const float k = returnCurve.Evaluate(t / duration);
        SetScale(from + (toScale - from) * k);
        zoomObj->SetAnchoredPosition(Lerp2(start, end, k));
        co_await engine::NextFrame{};
    }
    if (!zoomObj) co_return;
    zoomObj->SetAnchoredPosition(end);
    // The loop stops short of the end, so the exact scale is written here. IsAtRest compares
    // almost bit for bit and would miss a value that is merely close.
    zoomObj->SetLocalScale({toScale, toScale, 1});
}

engine::Routine PinchToZoom::ReturnToMin(float duration) {
    // Tells after the wait whether this component still exists, before its members are used again.
    engine::Ref<PinchToZoom> self(this);
    const Vector2 start = SetPivotAndOffset({0.5f, 0.5f});
    zoomObj->SetAnchoredPosition(start);
    // The controls start to return while the image is still shrinking, but the pager waits until
    // it is at rest, so a swipe cannot turn the card in mid-movement.
    ToggleUI(true);
    co_await Settle(limits.minScale, start, {0, 0}, duration);
    if (!self || !zoomObj) co_return;
    EnablePager(true);
    EnableDragObj(CheckDragObjEnable());
    isTransitioning.reset();
}

engine::Routine PinchToZoom::ReturnToMax(float duration) {
    engine::Ref<PinchToZoom> self(this);
    const Vector2 start = zoomObj->anchoredPosition();
    Vector2 end = start;
    // The end position is held within the panel's drag range: at x = 500 with maxValueX at 300,
    // the image slides back to 300 while it shrinks. Without a panel it stays where it is.
    if (dragObj) {
        if (end.x < dragObj->minValueX) end.x = dragObj->minValueX;
        if (end.x > dragObj->maxValueX) end.x = dragObj->maxValueX;
        if (end.y < dragObj->minValueY) end.y = dragObj->minValueY;
        if (end.y > dragObj->maxValueY) end.y = dragObj->maxValueY;
    }
    co_await Settle(limits.maxScale, start, end, duration);
    if (!self || !zoomObj) co_return;
    EnableDragObj(CheckDragObjEnable());
    isTransitioning.reset();
}

engine::Routine PinchToZoom::OnFirstTap(float duration) {
    ToggleUI(false);
    EnablePager(false);
    // The lift ends at 1.05, above the 1.02 threshold, so the card then counts as zoomed: it can
    // be panned, and the next tap sends it back.
    const float to = limits.minScale + PinchZoomCore::kLiftGain;
    const Vector3 start = zoomObj->position();
    // Without a centre point the card grows where it stands.
    const Vector3 end = centerPoint ? centerPoint->position() : start;
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        if (!zoomObj) co_return;
        const float k = firstTapCurve.Evaluate(t / duration);
        zoomObj->SetPosition(start + (end - start) * k);
        // Starting from 1 fits because OnPointerUp runs this only for a card at rest, and minScale
        // is 1 by default.
        SetScale(1 + (to - 1) * (t / duration));
        co_await engine::NextFrame{};
    }
    if (!zoomObj) co_return;
    zoomObj->SetPosition(end);
    zoomObj->SetLocalScale({to, to, 1});
    EnableDragObj(CheckDragObjEnable());
    isTransitioning.reset();
}

engine::Routine PinchToZoom::DisableAspectRatioFitterOnDelay() {
    co_await engine::Seconds{kFitterDelay};
    if (!zoomObj) co_return;
    // The size is read while the fitter still governs it. After that the fitter is switched off
    // and the anchors are drawn together, which makes the size delta the full size, so writing the
    // size back keeps the image as it was.
    const engine::Rect r = zoomObj->rect();
    startSize = {r.width, r.height};
    if (aspFitter) aspFitter->SetEnabled(false);
    zoomObj->SetAnchorMin({0.5f, 0.5f});
    zoomObj->SetAnchorMax({0.5f, 0.5f});
    zoomObj->SetSizeDelta(startSize);
}
