// SPDX-License-Identifier: MIT
#pragma once

#include "app/boot/LoadingBar.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

inline constexpr const char* kLoadingCardTemplate = "LoadingCard";

// What the start-up coordinator drives on the loading screen.
struct LoadingScreenParts {
    engine::Text* loadText = nullptr;
    LoadingBar* bar = nullptr;
    // Where start-up dialogs open, over the whole screen.
    engine::RectTransform* dialogs = nullptr;
};

// Makes root the loading screen's canvas: the title, the loading text and the loading bar on the dark
// ground, which hides itself once loading completes, and the dialog area. The title sits above the
// reach of a dialog's panel, so that a start-up dialog never covers it.
LoadingScreenParts BuildLoadingScreen(engine::GameObject& root);
// One card of the loading bar, grey until its animator is switched on.
void BuildLoadingCard(engine::GameObject& root);
