// SPDX-License-Identifier: MIT
#include "ui/shell/UnloadScene.h"

#include "engine/object/World.h"
#include "ui/kit/PlinderNativeAPI.h"

// Shows an optional toast on start and, when asked, has the current world unload the scene named
// by sceneName, handing back its operation.
void UnloadScene::Start() {
    if (showToastOnStart) PlinderNativeAPI::Instance()->api().Toast(kGreeting);
}

std::shared_ptr<engine::AsyncOperation> UnloadScene::UnloadSceneEvent() {
    engine::World* world = engine::World::Current();
    return world ? world->UnloadScene(sceneName) : nullptr;
}
