// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/LogCapture.h"
#include "tests/engine/routine/RoutineTestSupport.h"

namespace engine::test {
namespace {

// Checks when a routine ends because of what happens to its host object or to the runtime. Small
// coroutines record into counters and step lists owned by the test, frames are stepped by hand,
// and the records show how far a routine came. A FrameGuard inside a coroutine tells a destroyed
// frame from one that is merely suspended. The coroutines hold references to test locals, so a
// guarded routine has to end before those locals do.
class HostLife : public RoutineFixture {};

// Never returns by itself, so the guard's count can rise only when the suspended frame is
// destroyed from outside. StartRoutine runs it up to the first co_await, so ticks is still 0
// before a frame is stepped.
Routine Ticking(int& ticks, int& destroyed) {
    FrameGuard guard{&destroyed};
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

struct HostCase {
    const char* name;
    std::function<void(GameObject& parent, GameObject& object, Host& host)> act;
    bool stops;
    int ticks;  // a destroyed host still runs its routines until the frame ends
};

// Two frames give two ticks before act runs. A destroyed host gets one more in the next frame (3),
// a deactivated one gets none (2), and a disabled component ticks through the three further frames
// (5).
TEST_F(HostLife, RoutinesEndWithTheirHostButNotWhenOnlyTheComponentIsDisabled) {
    const HostCase cases[] = {
        {"object destroyed", [](GameObject&, GameObject& o, Host&) { Destroy(o); }, true, 3},
        {"component destroyed", [](GameObject&, GameObject&, Host& h) { Destroy(h); }, true, 3},
        {"parent destroyed", [](GameObject& p, GameObject&, Host&) { Destroy(p); }, true, 3},
        {"object deactivated", [](GameObject&, GameObject& o, Host&) { o.SetActive(false); }, true, 2},
        {"parent deactivated", [](GameObject& p, GameObject&, Host&) { p.SetActive(false); }, true, 2},
        {"component disabled", [](GameObject&, GameObject&, Host& h) { h.SetEnabled(false); }, false, 5},
        {"moved under an inactive object",
         [](GameObject&, GameObject& o, Host&) {
             auto* off = GameObject::Create("off");
             // Switched off before the move, so the routine is stopped by the new parent and not
             // by a change to the object's own active flag.
             off->SetActive(false);
             o.SetParent(off);
         },
         true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block because the guard may still write to destroyed while
        // the runtime is torn down.
        int ticks = 0, destroyed = 0;
        {
            Runtime runtime;
            auto* parent = GameObject::Create("parent");
            auto* object = GameObject::Create("object", parent);
            // Raw pointers would dangle once act has destroyed an object; the refs test false
            // then, which skips the wake-up below.
            Ref<GameObject> parentRef(parent), objectRef(object);
            auto& h = object->AddComponent<Host>();
            auto handle = h.StartRoutine(Ticking(ticks, destroyed));
            runtime.StepFrames(2);
            c.act(*parent, *object, h);
            runtime.StepFrames(3);
            EXPECT_EQ(ticks, c.ticks);
            EXPECT_EQ(destroyed, c.stops ? 1 : 0);
            EXPECT_EQ(runtime.routines().IsRunning(handle), !c.stops);
            // Waking the object again does not bring a stopped routine back.
            if (c.stops && parentRef && objectRef) {
                parent->SetActive(true);
                object->SetActive(true);
                runtime.Step();
                EXPECT_EQ(ticks, c.ticks);
            }
        }
        // Teardown ends the routine of the disabled component, taking its count from 0 to 1; for
        // the other cases it must stay 1 and not rise again.
        EXPECT_EQ(destroyed, 1);
    }
}

Routine DestroysItsHost(Host& host, Steps& steps) {
    co_await NextFrame{};
    // Destroy takes effect later, so host can still be used for the rest of this step.
    Destroy(host.gameObject());
    steps.push_back("still in the step on " + host.name());
    co_await NextFrame{};
    steps.push_back("never");
}

Routine DeactivatesItsHost(Host& host, Steps& steps, int& destroyed) {
    FrameGuard guard{&destroyed};
    co_await NextFrame{};
    host.gameObject().SetActive(false);
    steps.push_back("rest of the step");
    co_await Seconds{1};
    steps.push_back("never");
}

TEST_F(HostLife, AHostDestroyedOrDeactivatedMidStepLetsTheStepFinish) {
    Steps steps;
    int destroyed = 0;
    (void)host->StartRoutine(DestroysItsHost(*host, steps));
    auto& other = GameObject::Create("other")->AddComponent<Host>();
    (void)other.StartRoutine(DeactivatesItsHost(other, steps, destroyed));
    runtime.StepFrames(3);
    EXPECT_EQ(steps, (Steps{"still in the step on host", "rest of the step"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(runtime.routines().runningCount(), 0);
}

Routine Marks(Steps& steps) {
    steps.push_back("ran");
    co_return;
}

TEST_F(HostLife, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    LogCapture log;
    Steps steps;
    hostObject->SetActive(false);
    auto handle = host->StartRoutine(Marks(steps));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Coroutine couldn't be started because the game object 'host' is inactive!"});
}

TEST_F(HostLife, ADisabledComponentMayStillStartRoutines) {
    Steps steps;
    host->SetEnabled(false);
    (void)host->StartRoutine(Marks(steps));
    // No frame is stepped: Marks has no wait, so it finishes inside StartRoutine.
    EXPECT_EQ(steps, Steps{"ran"});
}

TEST_F(HostLife, ShutdownEndsRoutinesWithoutAHost) {
    int ticks = 0, destroyed = 0;
    auto handle = runtime.StartRoutine(Ticking(ticks, destroyed));
    runtime.StepFrames(2);
    runtime.Shutdown();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Running(handle));
}

// Takes no reference to its host, which is gone once Shutdown returns and the step still has lines
// to run.
Routine ShutsDown(Runtime& runtime, Steps& steps, int& destroyed) {
    FrameGuard guard{&destroyed};
    co_await NextFrame{};
    runtime.Shutdown();  // deletes every object, this routine's host too, while the step runs
    steps.push_back("step ends");
    co_await NextFrame{};
    steps.push_back("never");
}

TEST_F(HostLife, ShutdownFromInsideAStepEndsEveryRoutineSafely) {
    Steps steps;
    int destroyed = 0, ticks = 0, otherDestroyed = 0;
    (void)host->StartRoutine(ShutsDown(runtime, steps, destroyed));
    (void)GameObject::Create("other")->AddComponent<Host>().StartRoutine(Ticking(ticks, otherDestroyed));
    runtime.StepFrames(3);
    EXPECT_EQ(steps, Steps{"step ends"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(otherDestroyed, 1);
    EXPECT_EQ(runtime.routines().runningCount(), 0);
    EXPECT_TRUE(runtime.world().AllGameObjects().empty());
}

}  // namespace
}  // namespace engine::test
