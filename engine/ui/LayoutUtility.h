// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/ILayout.h"

namespace engine {

class RectTransform;

// Reads the sizes that the layout elements on one object report; with several, the highest priority
// with an opinion wins, and among equal priorities the largest value.
class LayoutUtility {
  public:
    using Property = float (ILayoutElement::*)() const;

    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue);
};

}  // namespace engine
