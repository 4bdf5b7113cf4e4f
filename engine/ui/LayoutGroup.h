// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Holds the padding type and the base that layout groups derive from. The horizontal pass fills
// the child list, SetLayoutInputForAxis stores totals for an axis, and the size getters read those
// totals back for whoever lays out this object. GetStartOffset and SetChildAlongAxis then serve
// the placing of children. Setters and the listener callbacks end in SetDirty, which asks for a
// new pass.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// The base of the layout groups: padding, child alignment, the active children it lays out, and the
// sizes it reports to its own parent.
class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public IRectDimensionsListener {
  public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset v);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor v);

    void CalculateLayoutInputHorizontal() override;
    // The six size getters compute nothing: they return what SetLayoutInputForAxis stored last, so
    // after a change they stay stale until the next pass.
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }

    // Placing children may resize nested groups and land here in the middle of a rebuild; the
    // rebuilder drops marks made then, so a pass does not queue itself again.
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& rectTransform() const;
    float GetTotalMinSize(int axis) const { return AxisOf(totalMin_, axis); }
    float GetTotalPreferredSize(int axis) const { return AxisOf(totalPreferred_, axis); }
    float GetTotalFlexibleSize(int axis) const { return AxisOf(totalFlexible_, axis); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Pins the child to the parent's upper-left corner, at pos from the edge, keeping or setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    template <class T>
    void SetProperty(T& field, const T& value) {
        // An equal value returns before SetDirty, so setting the same padding repeatedly queues no
        // rebuild. T needs an operator==.
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Borrowed pointers, valid as of the last horizontal pass and refilled only by it.
    std::vector<RectTransform*> rectChildren_;
    // In each of them x holds the width figure and y the height figure.
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace engine
