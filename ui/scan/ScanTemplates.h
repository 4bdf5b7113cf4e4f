// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::scan {

// The area's object templates: the set group picker's panels, rows and symbols.
void RegisterTemplates(engine::World& world);

}  // namespace ui::scan
