// SPDX-License-Identifier: MIT
#include "engine/device/SafeArea.h"

#include <algorithm>

#include "engine/object/Screen.h"

namespace engine {
namespace {
SafeArea::Insets g_insets;
}  // namespace

SafeArea::Insets SafeArea::insets() {
    return g_insets;
}

void SafeArea::SetInsets(Insets insets) {
    g_insets = {std::max(0, insets.top), std::max(0, insets.bottom), std::max(0, insets.left),
                std::max(0, insets.right)};
    ApplyToScreen();
}

void SafeArea::ApplyToScreen() {
    const int w = Screen::width();
    const int h = Screen::height();
    // Insets larger than the screen leave an empty area at the edge rather than a negative size.
    const int left = std::min(g_insets.left, w);
    const int bottom = std::min(g_insets.bottom, h);
    const int width = std::max(0, w - left - g_insets.right);
    const int height = std::max(0, h - bottom - g_insets.top);
    // The engine counts y upward from the screen's lower edge, so the bottom inset is the rect's y.
    Screen::SetSafeArea(Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width),
                             static_cast<float>(height)));
}

}  // namespace engine
