// SPDX-License-Identifier: MIT
#include "engine/object/Screen.h"

#include <atomic>

namespace engine {
namespace {
// Keeps one process-wide record of screen size, density and safe area, which the static getters
// read and the setters overwrite. Until SetSafeArea is called the safe area is the full screen and
// follows SetSize; afterwards the given rectangle stays through size changes.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    bool safeAreaSet = false;
    Rect safeArea;
};
ScreenState g_screen;
}  // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}
float Screen::dpi() {
    return g_screen.dpi;
}
Rect Screen::safeArea() {
    return g_screen.safeAreaSet
               ? g_screen.safeArea
               : Rect(0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
}
void Screen::SetSize(int width, int height) {
    g_screen.width = width;
    g_screen.height = height;
}
void Screen::SetDpi(float dpi) {
    g_screen.dpi = dpi;
}
void Screen::SetSafeArea(Rect area) {
    g_screen.safeArea = area;
    g_screen.safeAreaSet = true;
}

}  // namespace engine
