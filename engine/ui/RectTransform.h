// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "engine/object/Math.h"
#include "engine/object/Transform.h"

namespace engine {

// A transform laid out as a rectangle relative to its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), and a position and size delta relative to the anchors.
// Positions are kept up to date on every change (children follow their parent), never per frame.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In local space: the pivot is the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The rectangle's centre in world space (screen pixels for an overlay canvas).
    Vector2 WorldCenter() const;
    // Whether a world point falls inside the rectangle.
    bool ContainsWorldPoint(Vector2 point) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* parentRect() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnHierarchyChanged() override;

  private:
    // Sets every driven value at once and places the tree below.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    void Place();
    void EnsurePlaced() const;
    Vector2 AnchorReference(const Rect& parent) const;
    void NotifyDimensionsChanged() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Rect rect_;
    bool placed_ = false;
    bool placing_ = false;
};

// Per-axis access to a 2-vector (0 = x, 1 = y).
inline float& AxisOf(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float AxisOf(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Components that react to their own rectangle's size or its list of children changing.
class IRectDimensionsListener {
  public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
    virtual void OnTransformChildrenChanged() {}
};

}  // namespace engine
