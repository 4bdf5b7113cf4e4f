// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Works out a scale factor from the screen size and hands it to the root canvas on the same
// object. Handle does this on enable, on each Update and after a setter stores a value, so a
// screen resize is picked up without a call from outside. Ratios are handled as base-2 logs, so
// that doubling and halving weigh the same, and exp2 turns the result back into a factor.
float Log2Ratio(float screen, float reference) {
    if (!(screen > 0) || !(reference > 0)) return 0;
    return std::log2(screen / reference);
}
}  // namespace

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    uiScaleMode_ = m;
    Handle();
}

void CanvasScaler::SetScaleFactor(float v) {
    // The negated test also turns away NaN, which v <= 0 would let through.
    if (!(v > 0)) return;
    scaleFactor_ = v;
    Handle();
}

void CanvasScaler::SetReferenceResolution(Vector2 v) {
    referenceResolution_ = v;
    Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    screenMatchMode_ = m;
    Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = Mathf::Clamp01(v);
    Handle();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float logWidth = Log2Ratio(screenSize.x, referenceResolution_.x);
    const float logHeight = Log2Ratio(screenSize.y, referenceResolution_.y);
    float log = 0;
    switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // A 1600 by 600 screen against 800 by 600 gives logs 1 and 0; a match of 0.5 blends
            // them to 0.5, a factor of about 1.41.
            log = Mathf::LerpUnclamped(logWidth, logHeight, matchWidthOrHeight_);
            break;
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both sides;
            // Shrink takes the larger, so it is at most that.
            log = std::fmin(logWidth, logHeight);
            break;
        case ScreenMatchMode::Shrink:
            log = std::fmax(logWidth, logHeight);
            break;
    }
    return std::exp2(log);
}

void CanvasScaler::Handle() {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    canvas->SetScaleFactor(ComputeScaleFactor(screen));
}

void CanvasScaler::OnEnable() {
    Handle();
}

}  // namespace engine
