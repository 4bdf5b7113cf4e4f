// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps its rectangle at a width-to-height ratio: one side follows the other, or it fits inside or
// covers its parent.
class AspectRatioFitter : public Component, public ILayoutSelfController, public IRectDimensionsListener {
  public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    // Ratios are kept between these so that neither side is ever divided by zero.
    static constexpr float kMinRatio = 0.001f;
    static constexpr float kMaxRatio = 1000.f;

    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode m);
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float v);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnRectTransformDimensionsChange() override { UpdateRect(); }

  protected:
    void OnEnable() override { UpdateRect(); }

  private:
    void UpdateRect();

    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1;
    bool updating_ = false;
};

}  // namespace engine
