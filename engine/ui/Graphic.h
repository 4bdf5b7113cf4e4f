// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, and whether pointer hits on its rectangle count.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above it; none when it is not on a canvas.
    Canvas* canvas() const;
    // Whether a pointer at this screen point hits it: a raycast target, on its rectangle, not clipped
    // away by a mask, and not in a canvas group that lets raycasts through.
    virtual bool Raycast(Vector2 screenPoint) const;

  protected:
    void Awake() override;
    // Tells the layout that the sizes it reports have changed.
    void SetLayoutDirty();

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
