// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/object/Recorder.h"

namespace engine::test {
namespace {

// Pins down the order of component callbacks from creation to shutdown, across activation,
// reparenting and scene loading. Recorders append each callback to one journal, and tests compare
// it line by line, so a changed order fails as surely as a missing call. Many tests clear the
// journal after setup to keep only the lines of the action under test. Where a component must be
// configured before it awakes, its object is made inactive first or built inside a scene builder.
class Lifecycle : public ::testing::Test {
  protected:
    Journal journal;  // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;

    Recorder& Add(GameObject* go, const std::string& tag) { return go->AddComponent<Recorder>(tag, journal); }
};

TEST_F(Lifecycle, CreationRunsAwakeThenOnEnablePerComponentAndStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    Add(go, "r1");
    Add(go, "r2");
    // No step has run yet: adding a component to an active object awakes and enables it at once,
    // before the next one is added.
    EXPECT_EQ(journal.lines, (Lines{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable"}));
    journal.Clear();
    runtime.Step();
    // Each phase finishes for both components before the next phase begins.
    EXPECT_EQ(journal.lines,
              (Lines{"r1.Start", "r2.Start", "r1.Update", "r2.Update", "r1.LateUpdate", "r2.LateUpdate"}));
    journal.Clear();
    runtime.Step();
    EXPECT_EQ(journal.Only("Start"), Lines{});
    EXPECT_EQ(journal.Only("Update"), (Lines{"r1.Update", "r2.Update"}));
}

TEST_F(Lifecycle, SceneLoadAwakesEveryObjectBeforeAnyStart) {
    // Objects made in a builder awake in hierarchy order, a parent before its child and the child
    // before the next root.
    runtime.world().RegisterScene("Level", [this](Scene&) {
        auto* a = GameObject::Create("a");
        Add(a, "a");
        Add(GameObject::Create("a1", a), "a1");
        Add(GameObject::Create("b"), "b");
    });
    runtime.world().LoadScene("Level", LoadSceneMode::Single);
    runtime.Step();
    EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                                    "b.OnEnable", "a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update",
                                    "b.Update", "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, BuilderSetsFieldsBeforeAwake) {
    Recorder* made = nullptr;
    runtime.world().RegisterScene("Level", [&](Scene&) {
        made = &Add(GameObject::Create("a"), "a");
        // Outside a builder Awake would already have run inside Add, and this value would come too
        // late for it.
        made->value = 7;
    });
    runtime.world().LoadSceneNow("Level", LoadSceneMode::Single);
    // Stops the test here if the builder did not run, since the next line dereferences the
    // pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->valueSeenInAwake, 7);
}

TEST_F(Lifecycle, DisablingAndEnablingAComponentNeverRepeatsAwakeOrStart) {
    auto& r = Add(GameObject::Create("a"), "r");
    runtime.Step();
    journal.Clear();
    r.SetEnabled(false);
    runtime.Step();
    r.SetEnabled(true);
    runtime.Step();
    // The step taken while disabled adds no line, and the return brings neither Awake nor Start.
    EXPECT_EQ(journal.lines, (Lines{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledStartedOrUpdated) {
    auto* go = GameObject::Create("a");
    // With the object inactive the component can be disabled before it awakes; on an active object
    // OnEnable would already have run.
    go->SetActive(false);
    auto& r = Add(go, "r");
    r.SetEnabled(false);
    go->SetActive(true);
    runtime.Step();
    EXPECT_EQ(journal.lines, Lines{"r.Awake"});
    journal.Clear();
    r.SetEnabled(true);
    runtime.Step();
    // Start was held back rather than lost: it runs in the first frame after the component is
    // enabled.
    EXPECT_EQ(journal.lines, (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWakesWhenActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    Add(go, "r");
    runtime.Step();
    EXPECT_TRUE(journal.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"r.Awake", "r.OnEnable"}));
    runtime.Step();
    EXPECT_EQ(journal.Only("Start"), Lines{"r.Start"});
}

TEST_F(Lifecycle, DeactivationDisablesChildrenFirstInReverseAndActivationEnablesParentFirst) {
    auto* root = GameObject::Create("root");
    Add(root, "root1");
    Add(root, "root2");
    auto* c1 = GameObject::Create("c1", root);
    Add(c1, "c1");
    Add(GameObject::Create("c1a", c1), "c1a");
    Add(GameObject::Create("c2", root), "c2");
    auto* off = GameObject::Create("off", root);
    // Switched off by its own flag, so toggling the root must leave it silent in both directions.
    off->SetActive(false);
    Add(off, "off");
    runtime.Step();
    journal.Clear();

    root->SetActive(false);
    // Exactly the reverse of the enabling order below, for children and for components of one
    // object alike.
    EXPECT_EQ(journal.lines,
              (Lines{"c2.OnDisable", "c1a.OnDisable", "c1.OnDisable", "root2.OnDisable", "root1.OnDisable"}));
    journal.Clear();
    root->SetActive(true);
    EXPECT_EQ(journal.lines,
              (Lines{"root1.OnEnable", "root2.OnEnable", "c1.OnEnable", "c1a.OnEnable", "c2.OnEnable"}));
}

TEST_F(Lifecycle, ActivatingAChildOfAnInactiveParentCallsNothing) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent);
    // Both flags are off, so turning on the child alone must not wake it; its component has to
    // wait for the parent.
    child->SetActive(false);
    Add(child, "c");
    child->SetActive(true);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, SetParentFollowsTheActivityOfTheNewParent) {
    auto* active = GameObject::Create("active");
    auto* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    auto* moved = GameObject::Create("moved");
    Add(moved, "m");
    runtime.Step();
    journal.Clear();

    moved->SetParent(inactive);
    EXPECT_EQ(journal.lines, Lines{"m.OnDisable"});
    EXPECT_FALSE(moved->activeInHierarchy());
    moved->SetParent(active);
    // The first line is left over from the move above, as the journal was not cleared. The second
    // move adds OnEnable alone, with no second Awake.
    EXPECT_EQ(journal.lines, (Lines{"m.OnDisable", "m.OnEnable"}));
    EXPECT_EQ(moved->parent(), active);
    journal.Clear();

    // An object never woken (built under an inactive parent) wakes once moved into the active tree.
    auto* sleeper = GameObject::Create("sleeper", inactive);
    Add(sleeper, "s");
    EXPECT_TRUE(journal.lines.empty());
    // A null parent makes the object a root, which frees it from the inactive branch and wakes it
    // at once.
    sleeper->SetParent(nullptr);
    EXPECT_EQ(journal.lines, (Lines{"s.Awake", "s.OnEnable"}));
    EXPECT_EQ(sleeper->parent(), nullptr);
}

TEST_F(Lifecycle, SetParentRefusesADescendant) {
    LogCapture log;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    // Accepting this would close a loop in the hierarchy, so the call logs a message and leaves
    // the parent as it was.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot parent 'a' under its own descendant 'b'"));
}

TEST_F(Lifecycle, DestroyRunsOnDisableThenOnDestroyChildrenFirstInReverse) {
    auto* root = GameObject::Create("root");
    Add(root, "root");
    Add(GameObject::Create("c1", root), "c1");
    Add(GameObject::Create("c2", root), "c2");
    runtime.Step();
    journal.Clear();
    Destroy(root);
    // Nothing is called at the moment of the request; even OnDisable waits for the end of the
    // frame.
    EXPECT_TRUE(journal.lines.empty());
    runtime.Step();
    // The subtree is disabled completely before the first OnDestroy, so there are two passes, both
    // running from the last child up to the root.
    EXPECT_EQ(journal.lines, (Lines{"c2.OnDisable", "c1.OnDisable", "root.OnDisable", "c2.OnDestroy",
                                    "c1.OnDestroy", "root.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsGetOnDestroyOnlyWhenTheyWereAwoken) {
    auto* woken = GameObject::Create("woken");
    Add(woken, "woken");
    // Awake ran inside Add, and that alone earns an OnDestroy. No frame has passed, so Start has
    // not run.
    woken->SetActive(false);
    auto* never = GameObject::Create("never");
    never->SetActive(false);
    Add(never, "never");
    journal.Clear();
    Destroy(woken);
    Destroy(never);
    runtime.Step();
    // There is no OnDisable, because that was already sent when the object was switched off and
    // the journal was cleared since.
    EXPECT_EQ(journal.lines, Lines{"woken.OnDestroy"});
}

TEST_F(Lifecycle, ApplicationPauseReachesEveryActiveComponent) {
    Add(GameObject::Create("a"), "a");
    auto* off = GameObject::Create("off");
    Add(off, "off");
    runtime.Step();
    off->SetActive(false);
    journal.Clear();
    // Pausing reports directly to the components without a step, and the inactive object hears
    // neither call.
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    EXPECT_EQ(journal.lines, (Lines{"a.Pause(true)", "a.Pause(false)"}));
}

TEST_F(Lifecycle, ShutdownSendsQuitToAllBeforeDestroyingAnything) {
    Add(GameObject::Create("a"), "a");
    auto* keep = GameObject::Create("keep");
    Add(keep, "k");
    DontDestroyOnLoad(*keep);
    runtime.Step();
    journal.Clear();
    runtime.Shutdown();
    // A second shutdown must add no lines, so calling it twice has the same result as once.
    runtime.Shutdown();
    // After the quit messages each object is disabled and destroyed in turn. The one kept across
    // scene loads comes last.
    EXPECT_EQ(journal.lines,
              (Lines{"a.Quit", "k.Quit", "a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_TRUE(runtime.world().AllGameObjects().empty());
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectStopsTheRestFromWaking) {
    auto* go = GameObject::Create("a");
    // Inactive at first, so that the hook is in place when Awake runs.
    go->SetActive(false);
    auto& first = Add(go, "r1");
    first.on = [](Recorder& r, const std::string& event) {
        // Takes effect inside the activation that is still running: this component loses its
        // OnEnable, and the second one is not awoken.
        if (event == "Awake") r.gameObject().SetActive(false);
    };
    Add(go, "r2");
    go->SetActive(true);
    EXPECT_EQ(journal.lines, Lines{"r1.Awake"});
    first.on = nullptr;
    go->SetActive(true);
    // The single r1.Awake is from the first attempt. The second activation resumes with the
    // OnEnable that was skipped and then wakes r2.
    EXPECT_EQ(journal.lines, (Lines{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable"}));
}

}  // namespace
}  // namespace engine::test
