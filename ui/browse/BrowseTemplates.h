// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::browse {

// The series header and the set button.
void RegisterTemplates(engine::World& world);

}  // namespace ui::browse
