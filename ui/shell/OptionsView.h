// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "ui/shell/OptionsManager.h"
#include "ui/shell/OverlayManager.h"

namespace ui::shell {

inline constexpr const char* kLanguageEntryTemplate = "LanguageEntry";
// Where the options overlay stands in the overlay host's list.
inline constexpr int kOptionsOverlayIndex = 1;

// Builds the options overlay on the overlay host and enters it at kOptionsOverlayIndex. Its main page
// leads to the audio, language, settings and legal pages (and, in development builds, the debug tools),
// and to the support pages; "OptionsClose" leaves a page, and the overlay from the main page. The
// switches are named by their preference keys.
OptionsManager& BuildOptionsOverlay(OverlayManager& host);

// One entry of the language picker.
void BuildLanguageEntry(engine::GameObject& root);

}  // namespace ui::shell
