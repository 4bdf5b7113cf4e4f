// SPDX-License-Identifier: MIT
#include "ui/scan/ScanTemplates.h"

#include "ui/scan/ExpansionPickerView.h"
#include "ui/scan/ScanScreenView.h"

namespace ui::scan {

// Single entry point that passes one world to the picker's registration first, then the scan
// screen's.
void RegisterTemplates(engine::World& world) {
    RegisterExpansionPickerTemplates(world);
    RegisterScanScreenTemplates(world);
}

}  // namespace ui::scan
