// SPDX-License-Identifier: MIT
#include "ui/widgets/RectTransformInitialSize.h"

#include "engine/ui/UIObjects.h"

// Snapshots the rectangle's current rect and local scale; a repeated call replaces the earlier
// snapshot.
void RectTransformInitialSize::Initialize() {
    _rectTransform = &engine::EnsureRectTransform(gameObject());
    _rect = _rectTransform->rect();
    initialScale_ = _rectTransform->localScale();
}
