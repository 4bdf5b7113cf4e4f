// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"

class FilterManager;

namespace ui::search {

inline constexpr const char* kSetToggleTemplate = "SearchSetToggle";
inline constexpr const char* kSeriesDropdownTemplate = "SearchSeriesDropdown";

// Builds the search screen filling `parent`: the name field and what it searches, the owned-only
// switch, the stage, kind and special-kind toggles, the rarity range, the set selection, the live
// count, reset and search, and the no-results popup. The caller links the controller to the results
// screen (its grid and count text) and to the screen stack.
FilterManager& BuildSearchScreen(engine::GameObject& parent);

// The templates the set selection is made of.
void BuildSetToggle(engine::GameObject& root);
void BuildSeriesDropdown(engine::GameObject& root);

}  // namespace ui::search
