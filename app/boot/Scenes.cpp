// SPDX-License-Identifier: MIT
#include "app/boot/Scenes.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace app {

void RegisterScenes(engine::World& world) {
    // The start-up sequence fills this scene; until then it holds its root and the event system.
    world.RegisterScene(kBootScene, [](engine::Scene&) {
        engine::GameObject::Create("Initialization");
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    });
}

}  // namespace app
