// SPDX-License-Identifier: MIT
#include "ui/scan/PinchToZoomScanCard.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/scan/CardScanAnimation.h"
#include "ui/widgets/DragObj.h"

namespace {

// Turns the touches of a frame into zooming, lifting and settling of the picture zoomObj. Update
// feeds PinchStep, while the pointer handlers remember where the press began and feed TapStep;
// both may start one of three routines that animate the picture to rest, to its largest scale or
// to a small lift. firstTouch is true while no pinch runs, and transition_ holds the running
// animation, during which pinches and taps are ignored. The scale thresholds and the pinch
// arithmetic come from limits.
constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void PinchToZoomScanCard::Awake() {
    if (!aspFitter && zoomObj) aspFitter = zoomObj->GetComponent<engine::AspectRatioFitter>();
}

void PinchToZoomScanCard::OnEnable() {
    if (!zoomObj) return;
    zoomObj->gameObject().transform().SetLocalScale({1, 1, 1});
    zoomObj->SetPivot({0.5f, 0.5f});
    if (dragObj) dragObj->SetEnabled(false);
}

float PinchToZoomScanCard::Scale() const {
    return zoomObj ? zoomObj->gameObject().transform().localScale().x : 1.f;
}

void PinchToZoomScanCard::SetScale(float scale) {
    if (zoomObj) zoomObj->gameObject().transform().SetLocalScale({scale, scale, scale});
}

// Frees the picture from the fitter and keeps its size. The size is read before the anchors meet
// in one point, because from then on the size delta is the size itself. A second call returns
// early, as the fitter is already off, and so leaves startSize as it was.
void PinchToZoomScanCard::DisableAspectRatio() {
    if (!zoomObj || !aspFitter || !aspFitter->enabled()) return;
    startSize = {zoomObj->rect().width, zoomObj->rect().height};
    aspFitter->SetEnabled(false);
    zoomObj->SetAnchorMin({0.5f, 0.5f});
    zoomObj->SetAnchorMax({0.5f, 0.5f});
    zoomObj->SetSizeDelta(startSize);
}

void PinchToZoomScanCard::EnableAspectRatio() {
    if (!zoomObj) return;
    if (aspFitter) aspFitter->SetEnabled(true);
    zoomObj->SetAnchorMin({0, 0});
    zoomObj->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, a zero size delta means exactly the parent's size.
    zoomObj->SetSizeDelta({0, 0});
}

void PinchToZoomScanCard::SetRaycastTargetParent(engine::RectTransform& newParent) {
    if (!raycastTarget) return;
    raycastTarget->gameObject().SetParent(&newParent.gameObject(), false);
    raycastTarget->SetSizeDelta({0, 0});
    raycastTarget->SetAnchoredPosition({0, 0});
    raycastTarget->gameObject().transform().SetLocalScale({1, 1, 0});
}

void PinchToZoomScanCard::ToggleUI(bool isOn, bool saveUIState) {
    if (!scanCardUI) return;
    if (isOn) {
        scanCardUI->ShowAllUI();
        return;
    }
    // Saved before hiding, since afterwards there would be just the hidden state to save.
    if (saveUIState) scanCardUI->SaveUIState();
    scanCardUI->HideAllUI();
}

engine::Vector2 PinchToZoomScanCard::SetPivotAndOffset(engine::Vector2 newPivot) {
    const engine::Vector2 old = zoomObj->pivot();
    zoomObj->SetPivot(newPivot);
    const engine::Vector3 s = zoomObj->gameObject().transform().localScale();
    return PinchZoomCore::Repivoted(zoomObj->anchoredPosition(), {s.x, s.y}, old, newPivot,
                                    {zoomObj->rect().width, zoomObj->rect().height});
}

void PinchToZoomScanCard::EnableDragPerCheck() {
    if (dragObj) dragObj->SetEnabled(limits.CanPan(Scale()));
}

// The stored handle is what IsTransitioning tests, so the routines reset it when they finish;
// without that the next pinch or tap would be refused.
void PinchToZoomScanCard::StartTransition(engine::Routine routine) {
    transition_ = StartRoutine(std::move(routine));
}

void PinchToZoomScanCard::Update() {
    std::vector<engine::Vector2> touches;
    for (const auto& touch : engine::Input::touches()) touches.push_back(touch.position);
    PinchStep(touches);
}

void PinchToZoomScanCard::PinchStep(const std::vector<engine::Vector2>& touches) {
    if (!zoomObj || IsTransitioning()) return;
    if (touches.size() == 2) {
        if (dragObj) dragObj->SetEnabled(false);
        const float distance = Distance(touches[0], touches[1]);
        if (firstTouch) {
            // A picture that is already zoomed had its controls hidden earlier, and saving again
            // would record them as hidden. The tolerance is so small that a scale of 1.0001 counts
            // as zoomed.
            ToggleUI(false, std::abs(Scale() - 1) <= kEpsilon);
            startDist = distance;
            const engine::Vector2 centre{(touches[0].x + touches[1].x) / 2,
                                         (touches[0].y + touches[1].y) / 2};
            const engine::Vector2 local =
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*zoomObj, centre);
            // The point between the fingers becomes the pivot, so the picture grows around it
            // rather than around its centre.
            startPivot = PinchZoomCore::PivotOf(local, {zoomObj->rect().width, zoomObj->rect().height});
            zoomObj->SetAnchoredPosition(SetPivotAndOffset(startPivot));
            startScale = Scale();
            firstTouch = false;
        }
        // Measured from the scale and finger distance at the start of the pinch, not from those of
        // the previous frame.
        const float target = PinchZoomCore::TargetScale(startScale, startDist, distance);
        SetScale(limits.Resisted(Scale(), target, resistCurve));
        return;
    }
    // With one finger still down, or more than two, the pinch stays open: a second finger put back
    // goes on from the old startDist and startScale. It ends once no touch is left.
    if (!touches.empty()) return;
    EnableDragPerCheck();
    if (!firstTouch) {
        // Back to the centre pivot first, as ReturnToMax clamps and moves the position measured
        // from it.
        zoomObj->SetAnchoredPosition(SetPivotAndOffset({0.5f, 0.5f}));
        const bool zoomed = std::abs(Scale() - 1) > kEpsilon;
        engine::Debug::Log(std::string("Setting Raycast Target Parent to ") +
                           (zoomed ? "zoomObj" : "this.transform"));
        if (zoomed)
            SetRaycastTargetParent(*zoomObj);
        else if (auto* own = GetComponent<engine::RectTransform>())
            SetRaycastTargetParent(*own);
        switch (limits.AfterPinch(Scale())) {
            case PinchZoomCore::Settle::ToRest:
                StartTransition(ReturnToMin(PinchZoomCore::kReturnTime));
                break;
            case PinchZoomCore::Settle::ToMax:
                StartTransition(ReturnToMax(PinchZoomCore::kReturnTime));
                break;
            case PinchZoomCore::Settle::Stay:
                break;
        }
    }
    firstTouch = true;
}

void PinchToZoomScanCard::ReturnToDefault() {
    if (!firstTouch || IsTransitioning() || !zoomObj) return;
    if (dragObj && dragObj->isTransistioning) return;
    StartTransition(ReturnToMin(PinchZoomCore::kReturnTime));
}

void PinchToZoomScanCard::OnPointerDown(engine::PointerEventData& eventData) {
    touchPos = eventData.position;
}

void PinchToZoomScanCard::OnPointerUp(engine::PointerEventData& eventData) {
    TapStep(eventData.position);
}

void PinchToZoomScanCard::TapStep(engine::Vector2 release) {
    if (!firstTouch || IsTransitioning() || !zoomObj) return;
    // A release that ends a pan, or comes while the pan panel is still moving, is no tap.
    if (dragObj && (dragObj->isDragging || dragObj->isTransistioning)) return;
    if (!limits.IsTap(touchPos, release)) return;
    const float scale = Scale();
    if (limits.IsAtRest(scale)) {
        StartTransition(OnFirstTap(PinchZoomCore::kLiftTime));
        if (auto* own = GetComponent<engine::RectTransform>()) SetRaycastTargetParent(*own);
    } else if (limits.IsZoomed(scale)) {
        StartTransition(ReturnToMin(PinchZoomCore::TapReturnTime(scale)));
        SetRaycastTargetParent(*zoomObj);
    }
}

engine::Routine PinchToZoomScanCard::ReturnToMin(float duration) {
    const float from = Scale();
    // The position is taken for the centre pivot, so that easing it to {0, 0} centres the picture.
    const engine::Vector2 start = SetPivotAndOffset({0.5f, 0.5f});
    if (scanCardUI) scanCardUI->ShowAllUI();
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (!zoomObj) co_return;
        const float k = returnCurve.Evaluate(t / duration);
        SetScale(Lerp(from, limits.minScale, k));
        zoomObj->SetAnchoredPosition(Lerp(start, {0, 0}, k));
        co_await engine::NextFrame{};
    }
    if (!zoomObj) co_return;
    // The loop stops before t reaches the duration, so the exact end values are set here.
    zoomObj->SetAnchoredPosition({0, 0});
    zoomObj->gameObject().transform().SetLocalScale({limits.minScale, limits.minScale, 1});
    EnableDragPerCheck();
    transition_.reset();
}

engine::Routine PinchToZoomScanCard::ReturnToMax(float duration) {
    const float from = Scale();
    const engine::Vector2 start = zoomObj->anchoredPosition();
    // The end is the present position brought inside the panel's limits: with maxValueX 200, a
    // picture at 250 slides to 200 while it is scaled, and one at 150 keeps its place.
    engine::Vector2 end = start;
    if (dragObj) {
        if (end.x < dragObj->minValueX) end.x = dragObj->minValueX;
        if (end.x > dragObj->maxValueX) end.x = dragObj->maxValueX;
        if (end.y < dragObj->minValueY) end.y = dragObj->minValueY;
        if (end.y > dragObj->maxValueY) end.y = dragObj->maxValueY;
    }
    for (float t = 0; t < duration; t += engine::Time::smoothDeltaTime()) {
        if (!zoomObj) co_return;
        const float k = returnCurve.Evaluate(t / duration);
        SetScale(Lerp(from, limits.maxScale, k));
        zoomObj->SetAnchoredPosition(Lerp(start, end, k));
        co_await engine::NextFrame{};
    }
    if (!zoomObj) co_return;
    zoomObj->SetAnchoredPosition(end);
    zoomObj->gameObject().transform().SetLocalScale({limits.maxScale, limits.maxScale, 1});
    EnableDragPerCheck();
    transition_.reset();
}

engine::Routine PinchToZoomScanCard::OnFirstTap(float duration) {
    ToggleUI(false, true);
    const float lifted = limits.minScale + PinchZoomCore::kLiftGain;
    const engine::Vector3 start = zoomObj->gameObject().transform().position();
    // Without a centre point the picture is lifted where it stands.
    const engine::Vector3 end = centerPoint ? centerPoint->gameObject().transform().position() : start;
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        if (!zoomObj) co_return;
        const float k = firstTapCurve.Evaluate(t / duration);
        zoomObj->gameObject().transform().SetPosition({start.x + (end.x - start.x) * k,
                                                       start.y + (end.y - start.y) * k,
                                                       start.z + (end.z - start.z) * k});
        SetScale(Lerp(1, lifted, t / duration));
        co_await engine::NextFrame{};
    }
    if (!zoomObj) co_return;
    zoomObj->gameObject().transform().SetPosition(end);
    zoomObj->gameObject().transform().SetLocalScale({lifted, lifted, 1});
    EnableDragPerCheck();
    transition_.reset();
}
