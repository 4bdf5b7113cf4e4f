// SPDX-License-Identifier: MIT
#include "app/window/Viewport.h"

#include <algorithm>
#include <cmath>

namespace app {

// Computes where a screen lands in a window and maps window points back onto it. Fit takes the
// smaller of the two scales, so that both sides fit, and centres the result: a 1080x1920 screen in
// a 1000x960 window gets scale 0.5, size 540x960 and x 230. With a side of zero or less the
// picture stays empty, which the other methods test for before dividing.
Viewport Viewport::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Viewport v{windowWidth, windowHeight, screenWidth, screenHeight};
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return v;
    const double fit = std::min(static_cast<double>(windowWidth) / screenWidth,
                                static_cast<double>(windowHeight) / screenHeight);
    v.width = std::max(1, static_cast<int>(std::lround(screenWidth * fit)));
    v.height = std::max(1, static_cast<int>(std::lround(screenHeight * fit)));
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

float Viewport::scale() const {
    return width > 0 ? static_cast<float>(screenWidth) / static_cast<float>(width) : 1;
}

engine::Vector2 Viewport::ToScreen(float windowX, float windowY) const {
    if (width <= 0 || height <= 0) return {};
    const float sx =
        (windowX - static_cast<float>(x)) * static_cast<float>(screenWidth) / static_cast<float>(width);
    const float sy =
        (windowY - static_cast<float>(y)) * static_cast<float>(screenHeight) / static_cast<float>(height);
    const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // Clamped after the flip from top-left to bottom-left. In a 540x960 picture at x 230, window
    // point (500, 240) gives sx 540 and sy 480, so the result is (540, 1440).
    return {engine::Mathf::Clamp(sx, 0, w), engine::Mathf::Clamp(h - sy, 0, h)};
}

}  // namespace app
