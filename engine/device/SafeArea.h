// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// The window's safe area. A desktop window has no notch, so the insets are zero unless set (tests and
// trials of phone-like screens set them); the safe area is the screen less the insets.
class SafeArea {
  public:
    // Pixels cut off at each edge of the screen; top and bottom as seen on screen.
    struct Insets {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        constexpr bool operator==(const Insets&) const = default;
    };

    static Insets insets();
    // Negative insets count as zero. Applies the result to the screen at once.
    static void SetInsets(Insets insets);
    // Recomputes the screen's safe area from its current size; the window calls it on every resize.
    static void ApplyToScreen();
};

}  // namespace engine
