// SPDX-License-Identifier: MIT
#include "engine/ui/RectMask2D.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Hides a point from an object when it lies outside an active mask on that object or one of its
// ancestors.
RectTransform& RectMask2D::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

bool RectMask2D::IsVisibleThroughMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (RectMask2D* mask : o->GetComponents<RectMask2D>()) {
            // Inactive or disabled masks do not clip; one active miss settles the answer.
            if (mask->isActiveAndEnabled() && !mask->rectTransform().ContainsWorldPoint(screenPoint))
                return false;
        }
    }
    return true;
}

}  // namespace engine
