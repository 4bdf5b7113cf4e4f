// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "engine/time/FrameClock.h"
#include "tests/engine/routine/RoutineTestSupport.h"

namespace engine::test {
namespace {

// Pins down when a suspended routine resumes for the different things it can await: frames, scaled
// and real seconds, conditions, fixed steps, the end of a frame and asynchronous operations.
// Routines write frame numbers, counts or step texts into test locals through references while the
// test steps frames by hand. Starting a routine already runs it to its first real suspension, so
// an expected count begins there.
class Waits : public RoutineFixture {};

struct WaitCase {
    const char* name;
    // A factory rather than a ready routine, because the routine needs the runtime and the
    // resumedAt variable of its own case.
    std::function<Routine(std::int64_t& resumedAt)> make;
    float timeScale;
    std::int64_t frames;  // frames from the start until the routine resumes
};

Routine AfterNextFrame(std::int64_t& at) {
    co_await NextFrame{};
    at = Time::frameCount();
}
Routine AfterSeconds(std::int64_t& at, float s) {
    co_await Seconds{s};
    at = Time::frameCount();
}
Routine AfterRealtime(std::int64_t& at, float s) {
    co_await SecondsRealtime{s};
    at = Time::frameCount();
}
Routine AfterUntilTrue(std::int64_t& at) {
    co_await Until{[] { return true; }};
    at = Time::frameCount();
}
Routine AfterFrameTwelve(std::int64_t& at) {
    co_await Until{[] { return Time::frameCount() >= 12; }};
    at = Time::frameCount();
}

TEST_F(Waits, ResumeOnTheVirtualClockAfterExactFrameCounts) {
    // At 30 frames per second 0.1 s is 3 frames; at half speed game time moves 1/60 s per frame,
    // so it takes 6, while the realtime wait still takes 3. Zero seconds still costs a frame, but
    // a condition that already holds costs none.
    const WaitCase cases[] = {
        {"next frame", AfterNextFrame, 1, 1},
        {"0.1 s", [](auto& at) { return AfterSeconds(at, 0.1f); }, 1, 3},
        {"0.5 s", [](auto& at) { return AfterSeconds(at, 0.5f); }, 1, 15},
        {"0 s", [](auto& at) { return AfterSeconds(at, 0); }, 1, 1},
        {"0.1 s at half speed", [](auto& at) { return AfterSeconds(at, 0.1f); }, 0.5f, 6},
        {"0.1 s realtime at half speed", [](auto& at) { return AfterRealtime(at, 0.1f); }, 0.5f, 3},
        {"until already true", AfterUntilTrue, 1, 0},
        {"until frame 12", AfterFrameTwelve, 1, 12 - 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        runtime.clock().SetTargetFrameRate(30);
        runtime.clock().SetTimeScale(c.timeScale);
        // Starting at frame 2 rather than 0 shows that waits count from their own start: the
        // condition on frame 12 takes 12 - 2 = 10 frames.
        runtime.StepFrames(2);
        auto& h = GameObject::Create("h")->AddComponent<Host>();
        std::int64_t at = -1;
        auto handle = h.StartRoutine(c.make(at));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 100));
        EXPECT_EQ(at - 2, c.frames);
    }
}

Routine CountFixedSteps(int& resumes, int& outsideFixedStep) {
    for (;;) {
        co_await FixedStep{};
        ++resumes;
        if (!Time::clock()->inFixedStep()) ++outsideFixedStep;
    }
}

struct FixedCounter : Component {
    int* count;
    explicit FixedCounter(int& c) : count(&c) {}
    void FixedUpdate() override { ++*count; }
};

// Passes outnumber frames: 30 frames hold 50 passes of 0.02 s, so a routine that resumed once per
// frame would give 30.
TEST_F(Waits, FixedStepResumesOncePerFixedPassInsideIt) {
    int resumes = 0, outside = 0, fixedUpdates = 0;
    hostObject->AddComponent<FixedCounter>(fixedUpdates);
    auto handle = host->StartRoutine(CountFixedSteps(resumes, outside));
    runtime.StepFrames(30);  // one second of 0.02 s steps
    EXPECT_EQ(resumes, 50);
    EXPECT_EQ(fixedUpdates, 50);
    EXPECT_EQ(outside, 0);
    host->StopRoutine(handle);
    EXPECT_FALSE(Running(handle));
}

struct Phases : Component {
    Steps* steps;
    explicit Phases(Steps& s) : steps(&s) {}
    void Update() override { steps->push_back("Update"); }
    void LateUpdate() override { steps->push_back("LateUpdate"); }
};

Routine EndOfFrameTwice(Steps& steps) {
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(Time::frameCount()));
    // Awaited during the end-of-frame phase itself, so it must wait for the next frame and not
    // resume in the same one.
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(Time::frameCount()));
}

TEST_F(Waits, EndOfFrameResumesAfterLateUpdateAndDrawingOncePerFrame) {
    Steps steps;
    hostObject->AddComponent<Phases>(steps);
    runtime.AddHook(FramePhase::AfterLateUpdate, [&] { steps.push_back("draw"); });
    // Uses up frame 1, so the recorded frames are 2 and 3.
    runtime.Step();
    steps.clear();
    (void)host->StartRoutine(EndOfFrameTwice(steps));
    runtime.StepFrames(2);
    EXPECT_EQ(steps, (Steps{"Update", "LateUpdate", "draw", "end of frame 2", "Update", "LateUpdate", "draw",
                            "end of frame 3"}));
}

Routine UntilCounted(int& tests, int& resumedAt) {
    auto fourth = [&] { return ++tests == 4; };  // apart from the co_await, for g++ 12
    co_await Until{fourth};
    resumedAt = static_cast<int>(Time::frameCount());
}

// The first test happens inside StartRoutine and frames 1 to 3 add one each, so the fourth falls
// in frame 3; frames 4 and 5 test no more.
TEST_F(Waits, UntilIsTestedWhenAwaitedThenOncePerFrame) {
    int tests = 0, resumedAt = 0;
    (void)host->StartRoutine(UntilCounted(tests, resumedAt));
    EXPECT_EQ(tests, 1);
    runtime.StepFrames(5);
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(resumedAt, 3);
}

// Taking the pointer by value keeps the operation alive in the coroutine frame, so its outcome can
// be read after the wait. A failure does not throw into the routine; it is read from failed().
Routine WaitOnOperation(std::shared_ptr<AsyncOperation> op, Steps& steps) {
    co_await op;
    steps.push_back(op->failed() ? "failed: " + op->error() : "done");
}

TEST_F(Waits, AwaitingAnAsyncOperationResumesTheFrameAfterItCompletes) {
    for (bool fail : {false, true}) {
        Steps steps;
        auto op = std::make_shared<AsyncOperation>();
        auto handle = host->StartRoutine(WaitOnOperation(op, steps));
        runtime.StepFrames(3);
        EXPECT_TRUE(steps.empty());
        if (fail) {
            op->Fail("gone");
        } else {
            op->Complete();
        }
        runtime.Step();
        EXPECT_EQ(steps, Steps{fail ? "failed: gone" : "done"});
        EXPECT_FALSE(Running(handle));
    }
}

Routine WaitOnNothing(Steps& steps) {
    co_await std::shared_ptr<AsyncOperation>{};
    steps.push_back("resumed");
}

TEST_F(Waits, AwaitingNoOperationIsOneFrame) {
    Steps steps;
    (void)host->StartRoutine(WaitOnNothing(steps));
    EXPECT_TRUE(steps.empty());
    runtime.Step();
    EXPECT_EQ(steps, Steps{"resumed"});
}

}  // namespace
}  // namespace engine::test
