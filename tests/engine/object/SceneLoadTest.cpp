// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/object/Recorder.h"

namespace engine::test {
namespace {

// Drives scene loading, replacing and unloading through World and checks which objects remain and
// which lifecycle calls reached the journal. The fixture registers three scenes whose builders
// each make a recorded root and an inactive child. LoadSceneNow has taken effect when it returns,
// while LoadScene and UnloadScene hand back an operation that is awaited in a routine or finished
// by stepping the runtime. Objects passed to DontDestroyOnLoad move to a scene of their own, which
// replacing loads leave alone.
struct Loader : MonoBehaviour {};

// Reduces the objects to their names in the given order, so one comparison checks both membership
// and order.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

class SceneLoads : public ::testing::Test {
  protected:
    // Declared before the runtime and so destroyed after it: recorders keep a raw pointer to the
    // journal and may still write while the runtime is torn down.
    Journal journal;
    Runtime runtime;
    // Binds to the runtime above, so it has to stay below it in declaration order.
    World& world = runtime.world();

    void SetUp() override {
        for (std::string name : {"Boot", "Menu", "Shop"}) {
            // The name is captured by value because the builder runs at load time, long after this
            // loop variable is gone.
            world.RegisterScene(name, [this, name](Scene&) {
                auto* root = GameObject::Create(name + "Root");
                // Frame calls are kept out of the journal, so the number of steps a test needs
                // doesn't change what it compares.
                root->AddComponent<Recorder>(name, journal).recordFrames = false;
                // The child is switched off to give every scene an object that listings must
                // include although it is inactive.
                GameObject::Create(name + "Child", root)->SetActive(false);
            });
        }
    }
};

// Both parameters are references and the coroutine keeps only the references, so the world and the
// steps must outlive the routine.
Routine LoadBoth(World& world, std::vector<std::string>& steps) {
    // The operation is held in a local so its result can still be read after the await.
    auto menu = world.LoadScene("Menu", LoadSceneMode::Additive);
    co_await menu;
    steps.push_back(std::string("menu ") + (menu->failed() ? "failed" : "loaded"));
    // A single load removes the other scenes. If the routine's host lives in one of them, the
    // lines after the next await don't run.
    auto shop = world.LoadScene("Shop", LoadSceneMode::Single);
    co_await shop;
    steps.push_back(std::string("shop ") + (shop->failed() ? "failed" : "loaded"));
}

TEST_F(SceneLoads, AdditiveAndReplacingLoadsAwaitedByARoutineThatIsKeptAcrossLoads) {
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    auto* keeper = GameObject::Create("Keeper");
    // Moves the keeper out of Boot, so the routine it hosts outlives the replacing load of Shop.
    DontDestroyOnLoad(*keeper);
    std::vector<std::string> steps;
    auto handle = keeper->AddComponent<Loader>().StartRoutine(LoadBoth(world, steps));

    // One step completes the Menu load and resumes the routine up to its wait for Shop, so only
    // the first line has been written.
    runtime.Step();
    EXPECT_EQ(steps, std::vector<std::string>{"menu loaded"});
    // Boot, Menu and the DontDestroyOnLoad scene, which comes after the loaded ones.
    ASSERT_EQ(world.scenes().size(), 3u);
    EXPECT_EQ(world.scenes()[0]->name(), "Boot");
    EXPECT_EQ(world.scenes()[1]->name(), "Menu");
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(world.activeScene()->name(), "Boot");

    // The limit of 10 steps turns a routine that never ends into a failed check instead of a hang.
    EXPECT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 10));
    EXPECT_EQ(steps, (std::vector<std::string>{"menu loaded", "shop loaded"}));
    std::vector<std::string> loaded;
    for (auto* s : world.scenes()) loaded.push_back(s->name());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Shop", "DontDestroyOnLoad"}));
    EXPECT_EQ(world.activeScene()->name(), "Shop");
    // The replaced scenes go in reverse order of loading: Menu came last and is destroyed first.
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"Menu.OnDestroy", "Boot.OnDestroy"}));
    EXPECT_EQ(journal.Only("Awake"), (Lines{"Boot.Awake", "Menu.Awake", "Shop.Awake"}));
    EXPECT_EQ(Names(world.AllGameObjects()), (std::vector<std::string>{"ShopRoot", "ShopChild", "Keeper"}));
}

// Same routine as above, but its host is not kept. The additive Menu load leaves the host alive,
// the single Shop load destroys it, so "shop loaded" is missing although Shop itself did load.
TEST_F(SceneLoads, ARoutineHostedInAReplacedSceneEndsWithIt) {
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    std::vector<std::string> steps;
    auto& loader = GameObject::Create("Loader")->AddComponent<Loader>();
    auto handle = loader.StartRoutine(LoadBoth(world, steps));
    EXPECT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 10));
    EXPECT_EQ(steps, std::vector<std::string>{"menu loaded"});
    EXPECT_EQ(world.activeScene()->name(), "Shop");
}

// The expected order goes scene by scene and, within a scene, from each root to its child, with
// the DontDestroyOnLoad scene last.
TEST_F(SceneLoads, AllGameObjectsListsEverySceneInHierarchyOrderInactiveIncluded) {
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    world.LoadSceneNow("Menu", LoadSceneMode::Additive);
    auto* kept = GameObject::Create("Kept");
    GameObject::Create("KeptChild", kept);
    // Moving a root takes its children along, which is why KeptChild is listed behind Kept.
    DontDestroyOnLoad(*kept);
    EXPECT_EQ(Names(world.AllGameObjects()), (std::vector<std::string>{"BootRoot", "BootChild", "MenuRoot",
                                                                       "MenuChild", "Kept", "KeptChild"}));
    // Only roots count here, so MenuChild is left out.
    EXPECT_EQ(world.GetSceneByName("Menu")->rootCount(), 1);
    EXPECT_EQ(kept->scene(), &world.dontDestroyOnLoadScene());
}

TEST_F(SceneLoads, DontDestroyOnLoadOnAChildKeepsItsRoot) {
    LogCapture log;
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    // The call names BootChild, yet the whole tree under BootRoot is kept, with a log line to say
    // so.
    DontDestroyOnLoad(*GameObject::Find("BootRoot")->GetChild(0));
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root GameObjects; keeping its root"));
    world.LoadSceneNow("Menu", LoadSceneMode::Single);
    EXPECT_NE(GameObject::Find("BootRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("BootRoot")->scene(), &world.dontDestroyOnLoadScene());
}

TEST_F(SceneLoads, UnloadDestroysTheSceneAndCompletesItsOperation) {
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    world.LoadSceneNow("Menu", LoadSceneMode::Additive);
    auto op = world.UnloadScene("Menu");
    // Unloading is deferred: the operation stays open until the runtime steps.
    EXPECT_FALSE(op->IsDone());
    runtime.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(world.GetSceneByName("Menu"), nullptr);
    // Only Menu's root carries a recorder, so one line stands for the whole scene, and none from
    // Boot shows that Boot was left alone.
    EXPECT_EQ(journal.Only("OnDestroy"), Lines{"Menu.OnDestroy"});
}

TEST_F(SceneLoads, UnknownScenesFailWithAClearMessage) {
    LogCapture log;
    auto load = world.LoadScene("Nowhere", LoadSceneMode::Additive);
    // An unregistered name fails at once, with no step needed.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->error(), "unknown scene Nowhere");
    auto unload = world.UnloadScene("Nowhere");
    runtime.Step();
    EXPECT_TRUE(unload->failed());
    EXPECT_EQ(unload->error(), "scene Nowhere is not loaded");
    // The failed load is the only one logged; the failed unload reports through its operation
    // alone.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Scene 'Nowhere' couldn't be loaded because it has not been registered"});
}

TEST_F(SceneLoads, AThrowingBuilderIsLoggedAndItsSceneStillLoads) {
    LogCapture log;
    world.RegisterScene("Broken", [this](Scene&) {
        GameObject::Create("Half")->AddComponent<Recorder>("half", journal);
        // An int is thrown on purpose: the loader has to cope with exceptions that don't derive
        // from std::exception.
        throw 42;
    });
    auto op = world.LoadScene("Broken", LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    // What the builder made before it threw stays in the scene and wakes as usual.
    EXPECT_EQ(journal.Only("Awake"), Lines{"half.Awake"});
}

TEST_F(SceneLoads, ObjectsMadeBeforeAnySceneLandInAnUntitledScene) {
    auto* early = GameObject::Create("Early");
    ASSERT_NE(early->scene(), nullptr);
    EXPECT_EQ(early->scene()->name(), "Untitled");
    // The untitled scene is replaced by a single load like any other, and Early goes with it.
    world.LoadSceneNow("Boot", LoadSceneMode::Single);
    EXPECT_EQ(GameObject::Find("Early"), nullptr);
}

TEST_F(SceneLoads, ARootKeptAcrossLoadsByItsBuilderStillWakes) {
    world.RegisterScene("Start", [this](Scene&) {
        auto* manager = GameObject::Create("Manager");
        manager->AddComponent<Recorder>("manager", journal);
        // The root leaves the scene while that scene is still being built, so waking can't be
        // limited to roots still found in it. Exactly one Awake is expected.
        DontDestroyOnLoad(*manager);
    });
    world.LoadSceneNow("Start", LoadSceneMode::Single);
    EXPECT_EQ(journal.Only("Awake"), Lines{"manager.Awake"});
    world.LoadSceneNow("Menu", LoadSceneMode::Single);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
}

}  // namespace
}  // namespace engine::test
