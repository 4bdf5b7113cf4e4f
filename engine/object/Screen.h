// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"

namespace engine {

// The screen (window or headless frame) in pixels; set by whoever owns the window.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
};

}  // namespace engine
