// SPDX-License-Identifier: MIT
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    // Fits the stored value to the new range and notifies if that changed it. Set returns early
    // when the value still fits, yet its place in the range has moved: 5 in 0 to 10 sits at 0.5,
    // in 4 to 10 at about 0.17. Hence the separate UpdateVisuals.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::value() const {
    return ClampValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no share to compute and would divide by zero.
    if (minValue_ == maxValue_) return 0;
    // Also works when the minimum is the larger end: from 10 to 0, a value of 2 gives -8 / -10, or
    // 0.8.
    return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v)));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base method makes its own check but cannot stop this one, so the test is needed here to
    // keep a disabled slider from moving.
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    if (handle && handle->ContainsWorldPoint(eventData.pressPosition)) {
        // Remembers where the handle was grabbed, so UpdateDrag can subtract it and the handle
        // does not jump to centre on the pointer. A press elsewhere leaves the offset at zero and
        // moves the value there at once.
        offset_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition);
    } else {
        UpdateDrag(eventData.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A slider follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData.position);
}

void Slider::OnEnable() {
    // Fits the stored value to the range and rounding without telling listeners, as the user has
    // changed nothing.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (value_ == next) return;
    value_ = next;
    // Visuals come first, so listeners find the fill and handle already in their new place.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

float Slider::ClampValue(float v) const {
    // Orders the two ends, since the minimum may be set above the maximum.
    const float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    float out = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) out = std::round(out);
    return out;
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// The handle and fill move within their parents, so a parent serves as the fixed track for
// measuring. The handle's is preferred; with neither set, dragging does nothing.
RectTransform* Slider::clickRect() const {
    if (RectTransform* h = handleRect_.get()) return h->parentRect();
    if (RectTransform* f = fillRect_.get()) return f->parentRect();
    return nullptr;
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    RectTransform* area = clickRect();
    if (!area) return;
    const Rect r = area->rect();
    const float length = AxisOf(r.size(), axis());
    if (length <= 0) return;
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint) - offset_;
    // On a track starting at -100 and 200 long, a local x of 50 gives 150 / 200, or 0.75; a
    // reversed slider takes 0.25.
    const float t = Mathf::Clamp01((AxisOf(local, axis()) - AxisOf(r.min(), axis())) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the end where the value is lowest: at t = 0.3 it spans 0 to 0.3, or
        // 0.7 to 1 when reversed.
        if (reversed())
            AxisOf(lo, a) = 1 - t;
        else
            AxisOf(hi, a) = t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Equal anchors along the sliding axis pin the handle to one point, while across it the
        // anchors span the whole track.
        AxisOf(lo, a) = AxisOf(hi, a) = reversed() ? 1 - t : t;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

}  // namespace engine
