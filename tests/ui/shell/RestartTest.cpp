// SPDX-License-Identifier: MIT
#include "ui/shell/Restart.h"

#include <gtest/gtest.h>

#include "content/assets/AssetBundleManager.h"
#include "engine/object/Scene.h"
#include "tests/ui/shell/OverlaysTest.h"

namespace {

using overlays_test::OverlaysTest;

// Two kinds of object are followed through the restart: a kept one with a child and the kept
// AssetBundleManager. Both are marked to survive scene changes, so only the restart's own clearing
// can remove them.
TEST_F(OverlaysTest, RestartClearsEveryObjectButTheRestartCameraThenLoadsTheBootScene) {
    auto& world = runtime.world();
    int boots = 0;
    world.RegisterScene("Initialization", [&](engine::Scene&) {
        ++boots;
        engine::GameObject::Create("Fresh");
    });
    world.RegisterScene(kRestartScene, [](engine::Scene&) {
        // This component carries the restart on from inside the new scene; without it neither the
        // clearing nor the boot scene would follow.
        engine::GameObject::Create(kRestartCamera)->AddComponent<RestartGameClearCache>();
    });
    auto* kept = engine::GameObject::Create("Coordinator");
    engine::DontDestroyOnLoad(*kept);
    engine::GameObject::Create("Child", kept);
    auto& assets = engine::GameObject::Create("Assets")->AddComponent<content::AssetBundleManager>();
    engine::DontDestroyOnLoad(assets.gameObject());
    // Refs, because both objects are destroyed before the last checks.
    engine::Ref<engine::GameObject> keptRef(kept), assetsRef(&assets.gameObject());
    runtime.Step();
    RestartGame::LoadRestartScene();
    runtime.StepSeconds(0.3);
    EXPECT_TRUE(keptRef);
    // Stops at the first boot, within 200 steps.
    ASSERT_TRUE(runtime.StepUntil([&] { return boots == 1; }, 200));
    runtime.Step();
    EXPECT_FALSE(keptRef);
    EXPECT_FALSE(assetsRef);
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(world.GetSceneByName(kRestartScene), nullptr);
}

}  // namespace
