// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Answers size queries for one object by picking the matching width or height getter and passing
// it to GetLayoutProperty, which weighs the object's active elements against each other. Axis 0
// means width and any other value height. An object without a usable answer yields the default,
// here 0.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred = GetLayoutProperty(
        rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect,
                             axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue) {
    float value = defaultValue;
    int priority = INT_MIN;
    for (ILayoutElement* element : rect.gameObject().GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component && !component->isActiveAndEnabled()) continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        const float v = (element->*property)();
        // A negative size means no opinion and leaves the priority untouched: if priority 2
        // reports -1 and priority 1 reports 40, the result is 40 in either order.
        if (v < 0) continue;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace engine
