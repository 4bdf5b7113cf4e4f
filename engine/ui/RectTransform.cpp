// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Turns anchors, pivot, anchored position and size delta into a local rectangle and a position
// under the parent. Setters store a changed value and call Place, which recomputes this object,
// then its descendants, and tells listeners if the size changed. A read through rect places the
// object first if that has not happened yet. Moves made through the plain transform flow the other
// way, into the anchored position, and placing_ keeps the two directions apart.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Place();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Place();
}
void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Place();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Place();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Place();
}

Vector2 RectTransform::offsetMin() const {
    // With position 10, size 100 and pivot 0.5 the offsets are -40 and 60.
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - offsetMin();
    // Moves the lower corner and leaves the upper one fixed. Raising the minimum from -40 to -20
    // there shrinks the size to 80 and shifts the position to 20, so the maximum stays 60.
    Set(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + Vector2::Scale(shift, Vector2(1, 1) - pivot_),
        sizeDelta_ - shift);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - offsetMax();
    // The mirror case: weighting the shift by the pivot keeps the lower corner fixed.
    Set(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + Vector2::Scale(shift, pivot_),
        sizeDelta_ + shift);
}

Rect RectTransform::rect() const {
    EnsurePlaced();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    // Callers can rely on the order: bottom-left, top-left, top-right, bottom-right.
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

Vector2 RectTransform::WorldCenter() const {
    return static_cast<Vector2>(TransformPoint(Vector3(rect().center())));
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // Testing in local space takes the object's rotation and scale into account.
    const Vector3 local = InverseTransformPoint(Vector3(point));
    return rect().Contains(static_cast<Vector2>(local));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? AxisOf(parent->rect().size(), a) : 0.f;
    Vector2 delta = sizeDelta_;
    // The delta is what the anchors do not supply. In a parent of 400, anchors 0.25 to 0.75 span
    // 200, so a size of 300 needs a delta of 100.
    AxisOf(delta, a) = size - parentSize * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.f : 0.f;
    Vector2 min = anchorMin_, max = anchorMax_, size2 = sizeDelta_, position = anchoredPosition_;
    AxisOf(min, a) = anchor;
    AxisOf(max, a) = anchor;
    AxisOf(size2, a) = size;
    // With inset 10, size 50 and pivot 0.5 this gives 35 from the left edge and -35 from the top,
    // where positions run downwards from the anchor.
    AxisOf(position, a) =
        fromEnd ? -inset - size * (1 - AxisOf(pivot_, a)) : inset + size * AxisOf(pivot_, a);
    Set(min, max, pivot_, position, size2);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? dynamic_cast<RectTransform*>(&p->transform()) : nullptr;
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    // Testing placed_ as well lets a first call with unchanged values still place the object.
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
        anchoredPosition_ == anchoredPosition && sizeDelta_ == sizeDelta && placed_)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Place();
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Between spread anchors the reference point follows the pivot: anchors 0 and 1 with pivot 0.5
    // give the parent's middle.
    const Vector2 anchor{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                         Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::EnsurePlaced() const {
    if (!placed_) const_cast<RectTransform*>(this)->Place();
}

void RectTransform::Place() {
    const RectTransform* parent = parentRect();
    const Rect parentRect = parent ? parent->rect() : Rect{};
    // Anchors 0 to 1 in a parent of 400 with a delta of -20 give 380.
    const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    // The pivot is the local origin, so width 380 with pivot 0.5 starts at -190.
    const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool resized = !placed_ || next.size() != rect_.size();
    rect_ = next;
    // Must be set before the children are placed: they read this rectangle, and an unset flag
    // would start Place again without end.
    placed_ = true;
    const Vector2 position = AnchorReference(parentRect) + anchoredPosition_;
    placing_ = true;
    SetLocalPosition(Vector3(position.x, position.y, localPosition().z));
    placing_ = false;
    // Children are placed even if the size is unchanged, and their listeners are told before this
    // object's.
    for (int i = 0; i < gameObject().childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&gameObject().GetChild(i)->transform()))
            child->Place();
    }
    if (resized) NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() const {
    for (auto* listener : gameObject().GetComponents<IRectDimensionsListener>()) {
        listener->OnRectTransformDimensionsChange();
    }
}

void RectTransform::Awake() {
    Place();
}

void RectTransform::OnEnable() {
    // Enabling or disabling changes which children a parent group counts, so both mark the layout.
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnTransformChanged() {
    if (placing_) return;
    // Moved through the plain transform: keep the anchored position in step.
    const RectTransform* parent = parentRect();
    // Reverses the sum in Place: local position 50 with a reference of 20 gives 30.
    anchoredPosition_ =
        static_cast<Vector2>(localPosition()) - AnchorReference(parent ? parent->rect() : Rect{});
}

void RectTransform::OnHierarchyChanged() {
    // Placed first, so that listeners see a rectangle matching the new hierarchy.
    Place();
    for (auto* listener : gameObject().GetComponents<IRectDimensionsListener>()) {
        listener->OnTransformChildrenChanged();
    }
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

}  // namespace engine
