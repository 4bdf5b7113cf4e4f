// SPDX-License-Identifier: MIT
#include "ui/scan/ScanTemplates.h"

#include "ui/scan/ExpansionPickerView.h"

namespace ui::scan {

void RegisterTemplates(engine::World& world) {
    RegisterExpansionPickerTemplates(world);
}

}  // namespace ui::scan
