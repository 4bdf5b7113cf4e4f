// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace engine {

class RectTransform;

// Clips what is drawn below it to its rectangle (a scroll view's viewport). Hits outside it do not reach
// the clipped graphics either.
class RectMask2D : public Component {
  public:
    RectTransform& rectTransform() const;
    // Whether a screen point is inside every enabled mask at or above the object.
    static bool IsVisibleThroughMasks(const GameObject& object, Vector2 screenPoint);
};

}  // namespace engine
