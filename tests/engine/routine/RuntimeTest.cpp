// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "engine/time/FrameClock.h"
#include "tests/engine/routine/RoutineTestSupport.h"

namespace engine::test {
namespace {

// Checks the runtime's frame loop: the order of phases within a frame, hooks that change the hook
// list or throw while it runs, and how stepping, idle waiting and quitting decide how many frames
// run. Components, routines, hooks and posted continuations append to a step list, which is then
// compared as a whole. They hold references to test locals, which the fixture's runtime outlives,
// so nothing that writes to those locals may run once the test body has returned.
class Frames : public RoutineFixture {};

struct Phased : MonoBehaviour {
    Steps* steps;
    explicit Phased(Steps& s) : steps(&s) {}
    void Start() override { steps->push_back("Start"); }
    void FixedUpdate() override { steps->push_back("FixedUpdate"); }
    void Update() override { steps->push_back("Update"); }
    void LateUpdate() override { steps->push_back("LateUpdate"); }
    void OnDestroy() override { steps->push_back("OnDestroy"); }
};

// Suspends before its first push, so starting it records nothing; which never changes, so one of
// the three waits is used on each pass.
Routine Marker(Steps& steps, int which) {
    for (;;) {
        if (which == 0) co_await NextFrame{};
        if (which == 1) co_await FixedStep{};
        if (which == 2) co_await EndOfFrame{};
        steps.push_back(which == 0 ? "routine" : which == 1 ? "fixed routine" : "end-of-frame routine");
    }
}

TEST_F(Frames, OneFrameRunsItsPhasesInOrder) {
    Steps steps;
    auto* object = GameObject::Create("phased");
    auto& phased = object->AddComponent<Phased>(steps);
    for (int which : {0, 1, 2}) (void)phased.StartRoutine(Marker(steps, which));
    runtime.AddHook(FramePhase::BeforeUpdate, [&] { steps.push_back("before update"); });
    runtime.AddHook(FramePhase::AfterLateUpdate, [&] { steps.push_back("after late update"); });
    runtime.AddHook(FramePhase::EndOfFrame, [&] {
        steps.push_back("end of frame");
        // The object has to die within the test: an OnDestroy during fixture teardown would push
        // into a dead vector.
        if (Time::frameCount() == 1) Destroy(object);
    });
    runtime.dispatcher().Post([&] { steps.push_back("continuation"); });
    runtime.Step();  // 30 fps: one 0.02 s fixed step falls in the first frame
    EXPECT_EQ(steps, (Steps{"continuation", "before update", "Start", "FixedUpdate", "fixed routine",
                            "Update", "routine", "LateUpdate", "after late update", "end-of-frame routine",
                            "end of frame", "OnDestroy"}));
}

TEST_F(Frames, AHookRemovedByAnotherHookOfTheSamePhaseDoesNotRun) {
    Steps steps;
    int second = 0;
    runtime.AddHook(FramePhase::BeforeUpdate, [&] {
        steps.push_back("first");
        // Captured by reference, since the id is assigned only after this hook is added. In the
        // second frame that hook is already gone, so removing it again must do no harm.
        runtime.RemoveHook(second);
    });
    second = runtime.AddHook(FramePhase::BeforeUpdate, [&] { steps.push_back("second"); });
    runtime.StepFrames(2);
    EXPECT_EQ(steps, (Steps{"first", "first"}));
}

TEST_F(Frames, AHookMayRemoveItselfOrAddAnother) {
    Steps steps;
    int self = 0;
    self = runtime.AddHook(FramePhase::EndOfFrame, [&, text = std::string("once")] {
        runtime.RemoveHook(self);
        // Must wait for frame 2: running it in the phase that adds it would record "added" twice.
        runtime.AddHook(FramePhase::EndOfFrame, [&] { steps.push_back("added"); });
        steps.push_back(text);  // still alive after its own removal
    });
    runtime.StepFrames(2);
    EXPECT_EQ(steps, (Steps{"once", "added"}));
}

TEST_F(Frames, ThrowingHooksAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Steps steps;
    runtime.AddHook(FramePhase::BeforeUpdate, [] { throw std::runtime_error("hook broke"); });
    runtime.AddHook(FramePhase::BeforeUpdate, [] { throw 7; });
    runtime.AddHook(FramePhase::BeforeUpdate, [&] { steps.push_back("ran"); });
    runtime.Step();
    EXPECT_EQ(steps, Steps{"ran"});
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"hook broke", "unknown exception"}));
}

// The condition is tested before the first step and again after each one: 4 frames give 5 tests,
// and a limit of 7 takes the frame count from 5 to 12.
TEST_F(Frames, StepUntilWithNothingPendingStepsOnlyTheFramesItNeeds) {
    EXPECT_TRUE(runtime.StepUntil([] { return true; }, 10));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_TRUE(runtime.StepUntil([] { return Time::frameCount() == 5; }, 10));
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FALSE(runtime.StepUntil([] { return false; }, 7));
    EXPECT_EQ(Time::frameCount(), 12);
    EXPECT_FALSE(runtime.StepUntil([] { return false; }, 0));
    int tests = 0;
    EXPECT_FALSE(runtime.StepUntil([&] { return ++tests < 0; }, 4));
    EXPECT_EQ(tests, 5);
}

// A zero timeout asks whether work is pending, a longer one waits for it. Polls 1 and 2 answer
// true and lead to a wait each; from poll 3 on the answer is false, so five frames make 5 polls
// and 2 waits.
TEST_F(Frames, StepUntilAsksIdleWaitersWhetherAnythingIsPending) {
    int polls = 0, waits = 0;
    auto id = runtime.AddIdleWaiter([&](std::chrono::milliseconds timeout) {
        (timeout.count() == 0 ? polls : waits)++;
        return polls < 3;
    });
    runtime.StepUntil([] { return false; }, 5);
    EXPECT_EQ(polls, 5);
    EXPECT_EQ(waits, 2);
    runtime.RemoveIdleWaiter(id);
    runtime.StepUntil([] { return false; }, 5);
    EXPECT_EQ(polls, 5);
}

TEST_F(Frames, StepSecondsFollowsTheUnscaledClock) {
    runtime.clock().SetTimeScale(0);
    // Game time stands still here, so counting it would never reach a second; 30 unscaled frames
    // do.
    runtime.StepSeconds(1);
    EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(Frames, QuitEndsRunWithItsCodeAfterOnApplicationQuit) {
    struct Quitter : Component {
        Steps* steps;
        explicit Quitter(Steps& s) : steps(&s) {}
        void OnApplicationQuit() override { steps->push_back("quit"); }
        void OnDestroy() override { steps->push_back("destroyed"); }
    };
    Steps steps;
    GameObject::Create("q")->AddComponent<Quitter>(steps);
    runtime.AddHook(FramePhase::EndOfFrame, [&] {
        if (Time::frameCount() == 4) runtime.Quit(3);
    });
    // Objects are destroyed before Run returns, so both steps are there to compare.
    EXPECT_EQ(runtime.Run(), 3);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_EQ(steps, (Steps{"quit", "destroyed"}));
    runtime.StepFrames(2);  // a quit runtime steps no more
    EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
}  // namespace engine::test
