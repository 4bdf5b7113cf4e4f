// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/object/Recorder.h"

namespace engine::test {
namespace {

// Checks when destruction takes effect and that callbacks may destroy, create or replace objects
// while the world is being walked. Destroy only marks its target; the object stays reachable
// through a Ref until the flush at the end of the frame, which sends OnDisable and OnDestroy.
// Recorders write each callback to a shared journal, and their hook lets a test act in the middle
// of a chosen event. Most tests therefore set up hooks, run one or more steps, and compare the
// journal.
class Destroying : public ::testing::Test {
  protected:
    // Declared before the runtime so that it is destroyed after it, because recorders may still
    // write while the runtime shuts down.
    Journal journal;
    Runtime runtime;

    Recorder& Add(GameObject* go, const std::string& tag) { return go->AddComponent<Recorder>(tag, journal); }
};

TEST_F(Destroying, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    Ref<GameObject> rootRef(root);
    Ref<Recorder> childComponent(Add(child, "child"));
    // The object is active, so Awake and OnEnable have already run inside Add. The hook sees only
    // later events.
    Add(root, "root").on = [](Recorder& r, const std::string& event) {
        if (event == "Update") Destroy(r.gameObject());
    };
    runtime.Step();
    // Destroyed during Update: LateUpdate is skipped, OnDestroy comes at the end of the same frame.
    EXPECT_EQ(journal.Only("LateUpdate"), Lines{});
    // The child goes before its parent, although only the parent was passed to Destroy.
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"child.OnDestroy", "root.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childComponent.alive());
    EXPECT_EQ(childComponent.get(), nullptr);
    EXPECT_TRUE(runtime.world().AllGameObjects().empty());
}

TEST_F(Destroying, ObjectStaysUsableUntilTheFrameEnds) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsPendingDestroy());
    Destroy(go);  // twice is harmless
    runtime.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(Destroying, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    Ref<Recorder> r(Add(go, "r"));
    Add(go, "other");
    runtime.Step();
    journal.Clear();
    // The first step has already started both recorders, so what the journal holds from here on
    // comes from the destruction and the second frame.
    Destroy(r.get());
    EXPECT_EQ(go->GetComponent<Recorder>()->tag, "other");  // a component on its way out is not found
    runtime.Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(journal.Only("OnDestroy"), Lines{"r.OnDestroy"});
    EXPECT_EQ(journal.Only("OnDisable"), Lines{"r.OnDisable"});
    // The doomed component is skipped in the walk of the very frame that removes it.
    EXPECT_EQ(journal.Only("Update"), Lines{"other.Update"});
}

TEST_F(Destroying, TheTransformCannotBeDestroyedAlone) {
    LogCapture log;
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    // The request is refused with a log message, and the object survives the step along with its
    // transform.
    Destroy(&go->transform());
    runtime.Step();
    EXPECT_TRUE(ref);
    EXPECT_TRUE(log.Contains("Can't destroy the Transform of 'a'; destroy the object instead"));
}

TEST_F(Destroying, OnDestroyMayDestroyMoreObjectsInTheSameFlush) {
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    auto* third = GameObject::Create("third");
    Ref<GameObject> secondRef(second), thirdRef(third);
    // Builds a chain in which each OnDestroy queues the next object. The flush has to go on until
    // nothing is pending, since a single pass over the initial list would leave second and third
    // alive.
    Add(first, "first").on = [second](Recorder&, const std::string& event) {
        if (event == "OnDestroy") Destroy(second);
    };
    Add(second, "second").on = [third](Recorder&, const std::string& event) {
        if (event == "OnDestroy") Destroy(third);
    };
    Add(third, "third");
    // Lets the three objects live through one normal frame, so that the next step shows only the
    // effect of the chain.
    runtime.Step();
    Destroy(first);
    runtime.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(thirdRef);
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"first.OnDestroy", "second.OnDestroy", "third.OnDestroy"}));
}

TEST_F(Destroying, OnDestroyMayDestroyItsOwnParentOrChild) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* grandchild = GameObject::Create("grandchild", child);
    // By the time this hook runs the grandchild has had its OnDestroy, so destroying it again must
    // not repeat the callback. Destroying the parent from here must still remove it in the same
    // flush.
    Add(child, "child").on = [root, grandchild](Recorder&, const std::string& event) {
        if (event != "OnDestroy") return;
        Destroy(root);
        Destroy(grandchild);
    };
    Add(grandchild, "grandchild");
    Ref<GameObject> rootRef(root);
    Destroy(child);
    runtime.Step();
    // Root has no recorder, so its removal shows only in the Ref below.
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"grandchild.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
}

TEST_F(Destroying, ObjectsCreatedDuringTheWalkWaitForTheirFirstUpdate) {
    int made = 0;
    Add(GameObject::Create("spawner"), "spawner").on = [&](Recorder&, const std::string& event) {
        // Without the count check the spawner would add another 64 objects in the second frame and
        // upset the totals.
        if (event != "Update" || made > 0) return;
        // Enough new roots to move the scene's storage while it is being walked.
        for (int i = 0; i < 64; ++i)
            Add(GameObject::Create("spawned" + std::to_string(i)), "s" + std::to_string(i));
        made = 64;
    };
    runtime.Step();
    // 64 spawned objects and the spawner. The new ones awake as soon as they are created, in the
    // middle of the walk.
    EXPECT_EQ(journal.Only("Awake").size(), 65u);
    // The walk must not reach objects added after it began; they get their first Update in the
    // next step.
    EXPECT_EQ(journal.Only("Update"), Lines{"spawner.Update"});
    journal.Clear();
    runtime.Step();
    EXPECT_EQ(journal.Only("Update").size(), 65u);
}

TEST_F(Destroying, ObjectsDestroyedOrDeactivatedDuringTheWalkAreSkipped) {
    auto* killer = GameObject::Create("killer");
    auto* victim = GameObject::Create("victim");
    auto* sleeper = GameObject::Create("sleeper");
    // The killer was created first, so its Update comes before the other two have had theirs.
    Add(killer, "killer").on = [&](Recorder&, const std::string& event) {
        if (event != "Update") return;
        Destroy(victim);
        sleeper->SetActive(false);
        Destroy(killer);
    };
    Add(victim, "victim");
    Add(sleeper, "sleeper");
    runtime.Step();  // Starts run before the first Update, then the walk above
    EXPECT_EQ(journal.Only("Update"), Lines{"killer.Update"});
    // Callbacks follow the order of the Destroy calls, not the order of creation.
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"victim.OnDestroy", "killer.OnDestroy"}));
    // SetActive disables the sleeper on the spot, ahead of the two whose OnDisable waits for the
    // flush.
    EXPECT_EQ(journal.Only("OnDisable"),
              (Lines{"sleeper.OnDisable", "victim.OnDisable", "killer.OnDisable"}));
}

TEST_F(Destroying, DestroyingTheWholeSceneFromACallback) {
    for (int i = 0; i < 5; ++i) Add(GameObject::Create("o" + std::to_string(i)), "o" + std::to_string(i));
    Add(GameObject::Create("wiper"), "wiper").on = [this](Recorder&, const std::string& event) {
        if (event != "LateUpdate") return;
        // The list includes the wiper itself. Destroy only marks objects here, so those still to
        // be visited remain valid while the loop runs.
        for (auto* go : runtime.world().AllGameObjects()) Destroy(go);
    };
    runtime.Step();
    // Five plain objects and the wiper.
    EXPECT_EQ(journal.Only("OnDestroy").size(), 6u);
    EXPECT_TRUE(runtime.world().AllGameObjects().empty());
}

TEST_F(Destroying, ASceneReplacedOnTheSpotDuringUpdateEndsTheWalkSafely) {
    runtime.world().RegisterScene("Other", [](Scene&) { GameObject::Create("fresh"); });
    Add(GameObject::Create("loader"), "loader").on = [this](Recorder&, const std::string& event) {
        // Tears down the scene that is being walked, including the object whose callback is
        // running. The walk must neither touch the old objects again nor go on to update the
        // second one.
        if (event == "Update") runtime.world().LoadSceneNow("Other", LoadSceneMode::Single);
    };
    Add(GameObject::Create("after"), "after");
    runtime.Step();
    EXPECT_EQ(journal.Only("Update"), Lines{"loader.Update"});
    // Roots of the replaced scene are destroyed last to first.
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"after.OnDestroy", "loader.OnDestroy"}));
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST(Ref, ReadsAsNoneOnceDestroyedAndConvertsToABase) {
    Journal journal;
    Runtime runtime;
    auto* go = GameObject::Create("a");
    auto& r = go->AddComponent<Recorder>("r", journal);
    Ref<Recorder> exact(r);
    // Refers to the same component through its base type, and has to read as empty too once the
    // component is gone.
    Ref<Component> base(exact);
    Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(base == &r);
    EXPECT_EQ(exact->tag, "r");
    EXPECT_EQ(&*exact, &r);
    Ref<Recorder> copy = exact;
    // Clears this reference only; the original and the component are untouched.
    copy.reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(exact);
    Destroy(go);
    runtime.Step();
    EXPECT_FALSE(exact);
    EXPECT_FALSE(base);
    // A reference to a destroyed object equals one that never pointed anywhere.
    EXPECT_TRUE(exact == empty);
}

// Runs each callback once as the throwing one, next to a second recorder that must carry on
// undisturbed. Awake and Start count one exception over four frames, so a callback that threw is
// not retried, while Update throws anew in each frame.
TEST(CallbackExceptions, AreCaughtAndLoggedAndTheFrameGoesOn) {
    struct Case {
        std::string event;
        int thrown;  // over four frames; zero: once per fixed step
        bool destroy;
    };
    for (const Case& c :
         {Case{"Awake", 1, false}, Case{"OnEnable", 1, false}, Case{"Start", 1, false},
          Case{"Update", 4, false}, Case{"LateUpdate", 4, false}, Case{"FixedUpdate", 0, false},
          Case{"OnDisable", 1, true}, Case{"OnDestroy", 1, true}}) {
        SCOPED_TRACE(c.event);
        LogCapture log;
        Journal journal;
        Runtime runtime;
        auto* go = GameObject::Create("a");
        // Kept inactive while it is set up; otherwise Awake and OnEnable would run inside
        // AddComponent, before throwIn is set.
        go->SetActive(false);
        go->AddComponent<Recorder>("bad", journal).throwIn = c.event;
        // Recording fixed steps here supplies the count for the FixedUpdate case, where the number
        // of throws depends on how many fixed steps the frames contain.
        go->AddComponent<Recorder>("good", journal).recordFixed = true;
        go->SetActive(true);
        runtime.StepFrames(3);
        // Comes after three frames, so the fourth step both skips the object's Update and flushes
        // it.
        if (c.destroy) Destroy(go);
        runtime.Step();
        EXPECT_TRUE(log.Contains("bad failed in " + c.event));
        const int expected = c.thrown ? c.thrown : static_cast<int>(journal.Only("FixedUpdate").size());
        EXPECT_EQ(log.Count(LogType::Exception), expected);
        int goodUpdates = 0;
        for (const auto& line : journal.lines) goodUpdates += line == "good.Update";
        EXPECT_EQ(goodUpdates, c.destroy ? 3 : 4);  // an object on its way out gets no more updates
        // Components of one object are destroyed last to first. The bad one is listed even when
        // OnDestroy is the callback that throws, so its line is written before the exception.
        EXPECT_EQ(journal.Only("OnDestroy"),
                  c.destroy ? (Lines{"good.OnDestroy", "bad.OnDestroy"}) : Lines{});
    }
}

}  // namespace
}  // namespace engine::test
