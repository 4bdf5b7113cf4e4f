// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Maps a screen point into a rectangle's local space by treating it as a world point at depth zero
// and applying the inverse transform.
Vector2 RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                 Vector2 screenPoint) {
    return static_cast<Vector2>(rect.InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, 0}));
}

}  // namespace engine
