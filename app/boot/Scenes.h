// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

// The app's scenes and object templates, built in code.
namespace app {

inline constexpr const char* kBootScene = "Initialization";

void RegisterScenes(engine::World& world);

}  // namespace app
