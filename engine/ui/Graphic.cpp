// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Ties a drawn element to its rectangle, its canvas and its pointer hits. Raycast tests the
// graphic's own flags and rectangle first, and asks the masks and canvas groups only once those
// pass.
RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object, so a canvas beside it counts.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    // The screen point serves as a world point because a root canvas is scaled and placed in
    // pixels.
    if (!rectTransform().ContainsWorldPoint(screenPoint)) return false;
    return RectMask2D::IsVisibleThroughMasks(gameObject(), screenPoint) &&
           CanvasGroup::AllowsRaycasts(gameObject());
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

void Graphic::SetLayoutDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
