// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Gathers the children that take part in a layout, stores the sizes found for each axis and turns
// padding and alignment into a start offset. CalculateLayoutInputHorizontal refills the child
// list, so it has to run before code that reads the list in the same pass. Changed properties and
// OnEnable go through SetDirty, which hands the rectangle to LayoutRebuilder.
void LayoutGroup::SetPadding(RectOffset v) {
    SetProperty(padding_, v);
}
void LayoutGroup::SetChildAlignment(TextAnchor v) {
    SetProperty(childAlignment_, v);
}

RectTransform& LayoutGroup::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (int i = 0; i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        auto* rect = dynamic_cast<RectTransform*>(&child->transform());
        if (!rect || !child->activeInHierarchy() || child->IsPendingDestroy()) continue;
        bool ignored = false;
        for (ILayoutIgnorer* ignorer : child->GetComponents<ILayoutIgnorer>()) {
            // An ignorer that is not a Component has no enabled flag, so its answer counts. One
            // ignorer saying yes is enough to leave the child out.
            const auto* c = dynamic_cast<const Component*>(ignorer);
            if ((!c || c->enabled()) && ignorer->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    AxisOf(totalMin_, axis) = totalMin;
    AxisOf(totalPreferred_, axis) = totalPreferred;
    AxisOf(totalFlexible_, axis) = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // Relies on anchors numbered row by row, three to a row: value 5 gives 1 across and 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = AxisOf(rectTransform().rect().size(), axis);
    // With width 200, padding 10 on both sides and content 100, the surplus is 80 and centring
    // starts at 10 + 40 = 50. Content that is too large makes the surplus negative and moves the
    // start back.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, AxisOf(child.sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // Calls the rebuilder directly, because SetDirty returns early for a group that is not active
    // and enabled.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
