// SPDX-License-Identifier: MIT
#include "engine/ui/ContentSizeFitter.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Asks for a layout rebuild when a fit mode changes, and sizes the rectangle when the layout pass
// calls HandleAxis. The two halves meet in LayoutRebuilder: SetDirty only marks, and the resize
// itself waits for the pass.
void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (horizontalFit_ == m) return;
    horizontalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (verticalFit_ == m) return;
    verticalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::HandleAxis(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast needs axis 0 and 1 to match the values of RectTransform::Axis. A negative reported
    // size is taken as zero.
    rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size < 0 ? 0 : size);
}

void ContentSizeFitter::SetDirty() {
    // Marks raised while a rebuild runs are dropped, so the fitter's own resize cannot ask for
    // another one.
    if (!isActiveAndEnabled() || LayoutRebuilder::rebuilding()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

RectTransform& ContentSizeFitter::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

}  // namespace engine
