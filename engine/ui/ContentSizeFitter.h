// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Sizes its own rectangle, per axis, to the minimum or preferred size its layout elements report.
class ContentSizeFitter : public Component, public ILayoutSelfController, public IRectDimensionsListener {
  public:
    // Unconstrained leaves the axis as it is; the other two replace its size with what
    // LayoutUtility reports.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);

    // Each pass touches its own axis alone, so width can be fitted while height stays free.
    void SetLayoutHorizontal() override { HandleAxis(0); }
    void SetLayoutVertical() override { HandleAxis(1); }
    // A resize from elsewhere is answered with a new rebuild, which puts the fitted size back.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

  protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

  private:
    void HandleAxis(int axis);
    void SetDirty();
    RectTransform& rectTransform() const;

    // Both axes start free, so a new fitter changes no size until a mode is set.
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
