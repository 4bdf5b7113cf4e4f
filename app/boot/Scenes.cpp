// SPDX-License-Identifier: MIT
#include "app/boot/Scenes.h"

#include "engine/object/GameObject.h"

namespace app {

void RegisterScenes(engine::World& world) {
    // The start-up sequence fills this scene; until then it holds only its root.
    world.RegisterScene(kBootScene, [](engine::Scene&) { engine::GameObject::Create("Initialization"); });
}

}  // namespace app
