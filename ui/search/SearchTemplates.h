// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::search {

// The area's object templates: set toggles, series dropdowns and the grid's lines.
void RegisterTemplates(engine::World& world);

}  // namespace ui::search
