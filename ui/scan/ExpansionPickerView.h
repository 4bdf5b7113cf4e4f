// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "ui/scan/ExpansionSetManager.h"

namespace ui::scan {

inline constexpr const char* kExpansionSetTemplate = "ExpansionSet";
inline constexpr const char* kExpansionSetEntryTemplate = "ExpansionSetEntry";
inline constexpr const char* kScanSelectIconTemplate = "ScanSelectIcon";

// A set group's panel, one set's row, and one symbol of the select button.
void RegisterExpansionPickerTemplates(engine::World& world);

// The picker filling parent: the select button "ExpansionSelectBtn" above the column of group panels
// ("ExpansionGroups"), which whoever has the groups fills.
ExpansionSetManager& BuildExpansionPicker(engine::GameObject& parent);

}  // namespace ui::scan
