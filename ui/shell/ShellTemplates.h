// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::shell {

// The confirm dialog and its button, the language picker's entry, and the music, legal-text and debug
// managers.
void RegisterTemplates(engine::World& world);

}  // namespace ui::shell
