// SPDX-License-Identifier: MIT
#include "ui/search/RangedSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

// Places two handles on snapped steps along a slide area and reports the values they stand for.
// The anchors hold the state: each update writes a handle's anchor x, redraws the fill bar, then
// reads the value back from the anchor for its listeners. Awake must set fractionalStep before
// anything snaps. A drag picks its handle once in OnInitializePotentialDrag, feeds every move to
// that handle, and reports the range at its end; a tap does all of this in one call.
void RangedSlider::AddMinValueChangedListener(std::function<void(float)> listener) {
    OnMinValueChanged.AddListener(std::move(listener));
}

void RangedSlider::AddMaxValueChangedListener(std::function<void(float)> listener) {
    OnMaxValueChanged.AddListener(std::move(listener));
}

void RangedSlider::AddRangeFinalizedListener(std::function<void(engine::Vector2)> listener) {
    OnRangeChangeFinalized.AddListener(std::move(listener));
}

void RangedSlider::Awake() {
    const float span = maxValue - minValue;
    if (!(span > 0)) {
        engine::Debug::LogWarning("RangedSlider " + gameObject().name() +
                                  ": its span is empty, so both handles stand at its minimum");
        // With a step of 1, positions snap to 0 or 1, and GetBarPct gives 0 for an empty span, so
        // both initial values land on 0.
        fractionalStep = 1;
    } else if (!(stepSize > 0)) {
        engine::Debug::LogWarning("RangedSlider " + gameObject().name() +
                                  ": its step is not above 0, so the handles move freely");
        // 0 switches snapping off: GetClosestNormalizedStepPosition then returns its input
        // unchanged.
        fractionalStep = 0;
    } else {
        // A step longer than the span leaves just the two ends.
        fractionalStep = std::min(stepSize / span, 1.f);
    }
    // Written back to the fields because RangedSliderLabels shows them as the first range.
    initialMin = std::max(initialMin, minValue);
    initialMax = std::min(initialMax, maxValue);
    const float a = GetClosestNormalizedStepPosition(GetBarPct(initialMin));
    const float b = GetClosestNormalizedStepPosition(GetBarPct(initialMax));
    UpdateMinHandle(a);
    UpdateMaxHandle(b);
    // Drawn once more from both positions, since an update returns before its own fill when its
    // handle is missing.
    UpdateFillBar(a, b);
}

// Share of the span, held within 0 to 1: on a span from 0 to 10, 2.5 gives 0.25 and 12 gives 1.
float RangedSlider::GetBarPct(float val) const {
    const float span = maxValue - minValue;
    if (!(span > 0)) return 0;
    return engine::Mathf::Clamp01((val - minValue) / span);
}

// Rounds to the nearest multiple of the step, halves going up. With a step of 0.25, 0.4 leaves a
// remainder of 0.15, which is at least 0.125, so 0.25 becomes 0.5; 0.3 leaves 0.05 and stays at
// 0.25.
float RangedSlider::GetClosestNormalizedStepPosition(float p) const {
    if (!(fractionalStep > 0)) return p;
    const float r = std::fmod(p, fractionalStep);
    float q = p - r;
    if (r >= fractionalStep / 2) q += fractionalStep;
    return q;
}

bool RangedSlider::IsNormalizedPositionInStepRange(float p) const {
    return std::fabs(p - GetClosestNormalizedStepPosition(p)) <= fractionalStep / 2;
}

void RangedSlider::UpdateMinHandle(float p) {
    if (!minHandle) return;
    const float m = MaxPosition();
    // A fast drag reports positions far past the other handle: the handle goes as far as it may,
    // onto the other handle's step, instead of stopping where the last report before it left it.
    p = std::min(p, m);
    if (!IsNormalizedPositionInStepRange(p)) return;
    // Snapping may round up past the other handle, so the limit is applied again: with a step of
    // 0.25 and the other handle at 0.7, 0.7 snaps to 0.75 and comes back to 0.7.
    const float q = std::min(GetClosestNormalizedStepPosition(p), m);
    UpdateHandleAnchor(*minHandle, q);
    UpdateFillBar(q, m);
    // The anchor must already be written here, because CurrMin computes the value from it.
    // Listeners are called even when the handle snapped back to the step it was on.
    if (OnMinValueChanged.GetListenerCount() + OnMinValueChanged.GetPersistentEventCount() > 0)
        OnMinValueChanged.Invoke(CurrMin());
}

// Mirror of UpdateMinHandle: the lower handle's position is the floor, applied before and after
// snapping.
void RangedSlider::UpdateMaxHandle(float p) {
    if (!maxHandle) return;
    const float m = MinPosition();
    p = std::max(p, m);
    if (!IsNormalizedPositionInStepRange(p)) return;
    const float q = std::max(GetClosestNormalizedStepPosition(p), m);
    UpdateHandleAnchor(*maxHandle, q);
    UpdateFillBar(m, q);
    if (OnMaxValueChanged.GetListenerCount() + OnMaxValueChanged.GetPersistentEventCount() > 0)
        OnMaxValueChanged.Invoke(CurrMax());
}

// Both handles take their vertical anchors from the lower handle, so they stay level; only x
// carries the position. The zero offset puts the handle exactly on its anchor.
void RangedSlider::UpdateHandleAnchor(engine::RectTransform& handle, float p) {
    const engine::RectTransform& reference = minHandle ? *minHandle : handle;
    const float low = reference.anchorMin().y, high = reference.anchorMax().y;
    handle.SetAnchorMin({p, low});
    handle.SetAnchorMax({p, high});
    handle.SetAnchoredPosition(zeroVec);
}

void RangedSlider::UpdateFillBar(float a, float b) {
    if (!fillRegion) return;
    fillRegion->SetAnchorMin({a, fillRegion->anchorMin().y});
    fillRegion->SetAnchorMax({b, fillRegion->anchorMax().y});
    // With no extra size, the bar is exactly as wide as the gap between its anchors.
    fillRegion->SetSizeDelta(zeroVec);
}

bool RangedSlider::ShouldGrabMinHandle(float t) const {
    const float dMin = std::fabs(t - MinPosition());
    const float dMax = std::fabs(t - MaxPosition());
    // A tie goes by side. With both handles at 0.5, a touch at 0.3 takes the lower one and 0.7 the
    // upper one, so handles that have met can be pulled apart either way.
    if (std::fabs(dMin - dMax) < 0.001f) return t < MinPosition();
    return dMin < dMax;
}

float RangedSlider::GetNormalizedMousePositionXInRect(const engine::PointerEventData& eventData) const {
    if (!handleSlideArea) return 0;
    // Every canvas here draws over the screen, so screen points convert without a camera.
    const engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *handleSlideArea, eventData.position);
    const engine::Rect area = handleSlideArea->rect();
    if (!(area.width > 0)) return 0;
    // The local point is measured from the pivot, so the left edge is subtracted first: for a
    // width of 400 with a centred pivot, area.x is -200 and a local x of 100 gives 300 / 400 =
    // 0.75.
    return engine::Mathf::Clamp01((local.x - area.x) / area.width);
}

void RangedSlider::ReportRange() {
    if (OnRangeChangeFinalized.GetListenerCount() + OnRangeChangeFinalized.GetPersistentEventCount() > 0)
        OnRangeChangeFinalized.Invoke(CurrRange());
}

void RangedSlider::Reset() {
    UpdateMinHandle(0);
    UpdateMaxHandle(1);
    ReportRange();
}

void RangedSlider::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = true;
    engine::Ref<RangedSlider> self(this);
    const float at = GetNormalizedMousePositionXInRect(eventData);
    // Chosen once per press, so the drag keeps its handle even when the pointer crosses the other
    // one.
    if (ShouldGrabMinHandle(at))
        _onHandleDragged = [self](float p) {
            if (self) self->UpdateMinHandle(p);
        };
    else
        _onHandleDragged = [self](float p) {
            if (self) self->UpdateMaxHandle(p);
        };
}

void RangedSlider::OnDrag(engine::PointerEventData& eventData) {
    if (!interactable || !_onHandleDragged) return;
    _onHandleDragged(GetNormalizedMousePositionXInRect(eventData));
}

void RangedSlider::OnEndDrag(engine::PointerEventData&) {
    if (!interactable) return;
    ReportRange();
}

void RangedSlider::OnPointerClick(engine::PointerEventData& eventData) {
    // A drag reports its range in OnEndDrag, so a click that belongs to one is skipped here.
    if (!interactable || eventData.dragging) return;
    const float at = GetNormalizedMousePositionXInRect(eventData);
    if (ShouldGrabMinHandle(at))
        UpdateMinHandle(at);
    else
        UpdateMaxHandle(at);
    ReportRange();
}
