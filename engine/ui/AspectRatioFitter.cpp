// SPDX-License-Identifier: MIT
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Keeps a rectangle at a set width-to-height ratio, either deriving one side from the other or
// sizing it against its parent. The setters store a changed value and call UpdateRect, which does
// nothing while the component is inactive, the mode is None or an update is already running.
void AspectRatioFitter::SetAspectMode(AspectMode m) {
    if (aspectMode_ == m) return;
    aspectMode_ = m;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float v) {
    // NaN equals nothing, so if stored it would defeat the comparison below.
    const float ratio = std::isnan(v) ? 1 : Mathf::Clamp(v, kMinRatio, kMaxRatio);
    if (aspectRatio_ == ratio) return;
    aspectRatio_ = ratio;
    UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    if (!isActiveAndEnabled() || updating_ || aspectMode_ == AspectMode::None) return;
    updating_ = true;
    RectTransform& rect = EnsureRectTransform(gameObject());
    switch (aspectMode_) {
        case AspectMode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.rect().width / aspectRatio_);
            break;
        case AspectMode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                           rect.rect().height * aspectRatio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect.parentRect();
            const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
            // Compare by multiplying, so a parent of zero height is no division by zero.
            const bool heightBound = parentSize.y * aspectRatio_ < parentSize.x;
            // For a 200 by 100 parent and ratio 1, fitting takes the height and gives 100 by 100;
            // enveloping takes the width and gives 200 by 200.
            const bool useHeight = aspectMode_ == AspectMode::FitInParent ? heightBound : !heightBound;
            Vector2 size = useHeight ? Vector2{parentSize.y * aspectRatio_, parentSize.y}
                                     : Vector2{parentSize.x, parentSize.x / aspectRatio_};
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetAnchoredPosition({});
            // With anchors on the parent's corners, the size delta is the difference from the
            // parent: (-100, 0) when fitting in that example.
            rect.SetSizeDelta(size - parentSize);
            break;
        }
        case AspectMode::None:
            break;
    }
    updating_ = false;
}

}  // namespace engine
