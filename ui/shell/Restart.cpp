// SPDX-License-Identifier: MIT
#include "ui/shell/Restart.h"

#include <vector>

#include "content/assets/AssetBundleManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/web/WebClient.h"
#include "ui/shell/OverlayManager.h"

namespace {

// The script runner drives a run from outside the app and must outlive the app's restarts.
constexpr const char* kScriptRunner = "ScriptRunner";

}  // namespace

void RestartGame::ButtonRestartGame() {
    LoadRestartScene();
}

void RestartGame::LoadRestartScene() {
    if (engine::World* world = engine::World::Current())
        (void)world->LoadScene(kRestartScene, engine::LoadSceneMode::Single);
}

void RestartGameClearCache::Start() {
    StartRoutine(ClearAndRestart());
}

engine::Routine RestartGameClearCache::ClearAndRestart() {
    co_await engine::Seconds{0.5f};
    engine::World* world = engine::World::Current();
    if (!world) co_return;
    if (auto* assets = world->FindObjectOfType<content::AssetBundleManager>(true))
        assets->UnloadAllBundles(true);
    if (auto* web = engine::WebClient::Current()) web->AbortAll();
    // Roots only: children go with their parents. Kept-across-loads roots are in the list too.
    std::vector<engine::GameObject*> doomed;
    for (engine::Scene* scene : world->scenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() != kRestartCamera && root->name() != kScriptRunner) doomed.push_back(root);
    for (engine::GameObject* root : doomed) engine::Destroy(root);
    // Results of worker tasks still queued for the main thread would land on destroyed objects.
    if (auto* dispatcher = engine::MainThreadDispatcher::Current()) dispatcher->Discard();
    co_await engine::NextFrame{};
    (void)world->LoadScene(bootScene, engine::LoadSceneMode::Single);
}

void HelpButtonActions::HelpButtonTapped() {
    if (OverlayManager* overlays = OverlayManager::instance())
        overlays->OpenDialog({"ui_browse_help_text"}, {ButtonInfo("ui_ok")});
}
