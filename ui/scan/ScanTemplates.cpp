// SPDX-License-Identifier: MIT
#include "ui/scan/ScanTemplates.h"

namespace ui::scan {

void RegisterTemplates(engine::World&) {}

}  // namespace ui::scan
