// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

// The app's scenes and object templates, built in code.
namespace app {

inline constexpr const char* kBootScene = "Initialization";
inline constexpr const char* kContentScene = "MainScene";

void RegisterScenes(engine::World& world);
// Every area's object templates, the loading card and the managers, for tests that build their own
// scenes.
void RegisterTemplates(engine::World& world);

}  // namespace app
