// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::cardview {

// The area's object templates: the carousel cell and the featured cards manager.
void RegisterTemplates(engine::World& world);

}  // namespace ui::cardview
