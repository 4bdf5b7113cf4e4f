// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"

namespace app {

// Where the app's screen sits in a window: scaled to fit whole, centred, bars on the spare sides.
struct Viewport {
    int windowWidth = 0, windowHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    // The screen's picture in window pixels, from the top-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    static Viewport Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    // A window point (pixels from the top-left) as a screen point (pixels from the bottom-left), clamped
    // to the screen so that a drag leaving the picture keeps moving along its edge.
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // Screen pixels per window pixel.
    float scale() const;
};

}  // namespace app
