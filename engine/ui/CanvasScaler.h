// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace engine {

// Sets its canvas's scale factor: a constant one, or one that fits a reference resolution to the
// screen, matching the width, the height, or a blend of the two.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 v);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    // 0 matches the width, 1 the height; blended on a log scale between.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);

    // The factor for a screen of this size. A zero reference or screen side counts as a ratio of 1.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the factor for the current screen to the canvas.
    void Handle();

  protected:
    void OnEnable() override;
    void Update() override { Handle(); }

  private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
};

}  // namespace engine
