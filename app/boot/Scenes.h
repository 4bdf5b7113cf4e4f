// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/World.h"

// The app's scenes and object templates, built in code.
namespace app {

inline constexpr const char* kBootScene = "Initialization";
inline constexpr const char* kContentScene = "MainScene";
inline constexpr const char* kConfirmDialogTemplate = "ConfirmDialog";

void RegisterScenes(engine::World& world);
// The object templates alone (dialogs, loading cards, the managers), for tests that build their own scenes.
void RegisterTemplates(engine::World& world);

}  // namespace app
