// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

namespace ui::shell {

// The confirm dialog and its button, and the music and legal-text managers.
void RegisterTemplates(engine::World& world);

}  // namespace ui::shell
