// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutElement.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Stores an object's layout overrides and requests a rebuild when one of them really changes. The
// size setters share Set, which compares, writes and then calls SetDirty; enabling and disabling
// request a rebuild as well.
void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    Set(minWidth_, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(minHeight_, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(preferredWidth_, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(preferredHeight_, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(flexibleWidth_, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(flexibleHeight_, v);
}
void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    SetDirty();
}

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // An inactive element can skip the request, because OnEnable makes it later.
    if (!isActiveAndEnabled()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnEnable() {
    SetDirty();
}

void LayoutElement::OnDisable() {
    // Marks the rectangle directly, since the active check in SetDirty could suppress the request
    // while the element is being disabled.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
