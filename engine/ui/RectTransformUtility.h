// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
  public:
    // A screen point (overlay canvases: screen pixels are world units) in the rectangle's local space,
    // whose origin is its pivot.
    static Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine
