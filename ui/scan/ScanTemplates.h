// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::scan {

// The area's object templates: the scan tips dialog and its page dot, the runner-up button, and the set
// group picker's panels, rows and symbols.
void RegisterTemplates(engine::World& world);

}  // namespace ui::scan
