// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::cardview {

// The area's object templates; it holds none yet.
void RegisterTemplates(engine::World& world);

}  // namespace ui::cardview
