// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIObjects.h"

namespace engine {
namespace {

// Resistance past an edge: the further out, the less the content follows; never beyond the view size.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below, so no stretch is given.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the stretch and nears the view size without reaching it. With a
    // view of 200, a stretch of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (the standard smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Elasticity may be set to 0; this floor keeps omega finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e to the power -x: for x = 1 it gives about 0.368. It stays between
    // 0 and 1 for any positive x, so a long frame cannot make the spring blow up.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    // Velocity is the caller's variable and carries the spring's state from one frame to the next.
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

// Converts all four corners and takes their extremes, so a rotated or scaled rectangle still
// yields an upright box in the other's space. The huge starting values are replaced by the first
// corner.
Rect Bounds(const RectTransform& of, const RectTransform& in) {
    const auto corners = of.GetWorldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const auto p = static_cast<Vector2>(in.InverseTransformPoint(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return *v;
    return EnsureRectTransform(gameObject());
}

Rect ScrollRect::viewBounds() const {
    // The view's own rectangle is already in the space contentBounds converts to, so the two can
    // be compared directly.
    const RectTransform& view = viewRect();
    return view.rect();
}

Rect ScrollRect::contentBounds() const {
    RectTransform* content = content_.get();
    if (!content) return {};
    Rect bounds = Bounds(*content, viewRect());
    // Content smaller than the view counts as the view's size, grown about the content's pivot, so that
    // it rests where its pivot says rather than anywhere inside.
    const Rect view = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // For a view 100 wide and content 60 wide, 40 is missing. Pivot 0.5 shifts the left edge
        // by 20 and makes the width 100; pivot 0 leaves the left edge alone and grows to the right
        // only.
        const float missing = Size(view, axis) - Size(bounds, axis);
        if (missing <= 0) continue;
        const float pivot = AxisOf(content->pivot(), axis);
        if (axis == 0) {
            bounds.x -= missing * pivot;
            bounds.width += missing;
        } else {
            bounds.y -= missing * pivot;
            bounds.height += missing;
        }
    }
    return bounds;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect content = contentBounds(), view = viewBounds();
    const float hidden = Size(content, axis) - Size(view, axis);
    // Nothing is hidden when the content fits the view, so there is no range to divide by. The
    // answer is then one of the two ends, depending on which side of the view's lower edge the
    // content starts.
    if (hidden <= 0) return Min(view, axis) > Min(content, axis) ? 1.f : 0.f;
    return (Min(view, axis) - Min(content, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content || std::isnan(value)) return;
    const Rect bounds = contentBounds(), view = viewBounds();
    const float hidden = Size(bounds, axis) - Size(view, axis);
    // With a view from 0 to 100 and content 300 long, 200 is hidden; a value of 0.5 puts the
    // content's lower edge at -100. Values outside 0 to 1 are not clamped and place the content
    // past an edge.
    const float wantedMin = Min(view, axis) - value * hidden;
    const float delta = wantedMin - Min(bounds, axis);
    if (std::fabs(delta) <= 0.01f) return;
    Vector2 position = content->anchoredPosition();
    AxisOf(position, axis) += delta;
    content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Rect content = contentBounds(), view = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) continue;
        // Tests the bounds as they would be after the move, without moving anything. If the view
        // spans 0 to 100 and the content would span 10 to 310, minOffset is -10 and the content
        // must go 10 left. The small tolerance keeps rounding noise from counting as a gap.
        const float lo = Min(content, axis) + AxisOf(delta, axis);
        const float hi = Max(content, axis) + AxisOf(delta, axis);
        const float minOffset = Min(view, axis) - lo;
        const float maxOffset = Max(view, axis) - hi;
        // Horizontal content rests against its left end, vertical content against its top.
        if (axis == 0) {
            if (minOffset < -0.001f)
                offset.x = minOffset;
            else if (maxOffset > 0.001f)
                offset.x = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                offset.y = maxOffset;
            else if (minOffset < -0.001f)
                offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its current coordinate, whatever the drag, spring or
    // glide worked out for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::MoveContentBy(Vector2 delta) {
    RectTransform* content = content_.get();
    if (!content || delta == Vector2{}) return;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    // Shifting the drag's start point and the last recorded position by the same amount keeps the
    // next OnDrag from undoing the move and LateUpdate from measuring it as speed.
    contentStartPosition_ += delta;
    prevPosition_ += delta;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Stops a glide before a drag begins, so a press that never turns into a drag can still halt
    // the content.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = content_.get();
    if (eventData.button != PointerEventData::InputButton::Left || !content || !isActiveAndEnabled()) return;
    // Measured in the view's space, which stays put while the content moves under the pointer.
    pointerStartLocal_ =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = content_.get();
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !content ||
        !isActiveAndEnabled())
        return;
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position);
    // Works from the whole distance since the drag began, not from the last event, so the
    // resistance added below does not build up from event to event.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Where the content would need to go to close a gap at an edge.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Rect view = viewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const float o = AxisOf(offset, axis);
            // The position now sits exactly at the edge; subtracting the damped offset lets it out
            // again by less than the pointer moved. A gap of 100 in a view of 200 shows as about
            // 43.
            if (o != 0) AxisOf(position, axis) -= RubberDelta(o, Size(view, axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so LateUpdate can glide on from it.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Ends the drag as well as the motion, so enabling the component again resumes neither.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // Moves the content only when no drag holds it and there is a gap to close or speed left. A
    // frame of zero length is skipped.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(velocity_, axis);
            const float o = AxisOf(offset, axis);
            if (movementType_ == MovementType::Elastic && o != 0) {
                const float current = AxisOf(position, axis);
                AxisOf(position, axis) = SmoothDamp(current, current + o, speed, elasticity_, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia_) {
                // Raising the rate to the frame time makes the slowdown independent of frame rate.
                // At 0.135, a speed of 1000 falls to about 367 after half a second and 135 after a
                // full one.
                speed *= std::pow(decelerationRate_, dt);
                // Decay alone would only creep towards zero, leaving the content moving by ever
                // smaller steps.
                if (std::fabs(speed) < 1) speed = 0;
                AxisOf(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Clamped content may have glided past an edge in the loop above, so the step is corrected
        // before it is applied.
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        const Vector2 measured = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends the drag's measured speed in gradually, so one jerky frame does not decide the
        // glide: a frame of 0.02 seconds counts for a fifth, one of 0.1 or longer replaces the old
        // speed. It must run before prevPosition_ is updated below.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.f, dt * 10));
    }
    const Rect view = viewBounds(), bounds = contentBounds();
    const Vector2 position = content->anchoredPosition();
    // The first pass always reports. Later ones report when the content moved or either rectangle
    // changed, since a resize alters the normalised position too.
    if (!hasPrev_ || view != prevViewBounds_ || bounds != prevContentBounds_ || position != prevPosition_) {
        hasPrev_ = true;
        prevViewBounds_ = view;
        prevContentBounds_ = bounds;
        // Recorded before the listeners run, so a listener calling MoveContentBy shifts the new
        // record, and content moved in another way is noticed on the next pass.
        prevPosition_ = position;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
