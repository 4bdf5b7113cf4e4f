// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/Command.h"
#include "core/commands/YieldCommand.h"
#include "core/coroutines/AnywhereCoroutine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"

namespace {

// Checks the shared host object that runs commands and routines from anywhere: how it is created,
// replaced and kept across scene loads, and how its waits end. A test asks Instance for the host,
// starts a wait or a routine on it and steps the fixture's runtime. Commands started this way
// return to their pool after the routine and its follow-up have ended, which the tests use as the
// sign of completion. Counters and recorded times show when something ran and how often.
struct TagReuse {};

// Counts completed runs instead of setting a flag, so a routine that ran twice would show. A
// routine that is stopped early adds nothing.
engine::Routine Frames(int n, int* done) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
    ++*done;
}

// T must be the implementation type the command was made with: the cast is unchecked, and each
// type has its own pool.
template <class T>
bool Pooled(const CoroutineCommandPtr& command) {
    return T::PoolOfType().Holds(static_cast<T*>(command.get()));
}

class AnywhereCoroutineTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;

    // Steps until the command is back in its pool.
    template <class T>
    bool StepUntilPooled(const CoroutineCommandPtr& command, int frames = 200) {
        // Returns false if the command is not pooled within the given number of frames.
        return runtime.StepUntil([&] { return Pooled<T>(command); }, frames);
    }
};

TEST_F(AnywhereCoroutineTest, InstanceIsMadeOnceOnItsOwnKeptObject) {
    AnywhereCoroutine* host = AnywhereCoroutine::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject().name(), "AnywhereCoroutine");
    // Objects in this scene are kept when another scene is loaded, which lets the host's routines
    // go on.
    EXPECT_EQ(host->gameObject().scene(), &runtime.world().dontDestroyOnLoadScene());
    EXPECT_EQ(AnywhereCoroutine::Instance(), host);
}

TEST_F(AnywhereCoroutineTest, SecondHostPlacedInASceneLosesItsWholeObject) {
    runtime.world().RegisterScene("Two", [](engine::Scene& scene) {
        // The host added first becomes the instance. The second finds it there and removes its own
        // object.
        engine::GameObject::Create("first", scene)->AddComponent<AnywhereCoroutine>();
        engine::GameObject::Create("second", scene)->AddComponent<AnywhereCoroutine>();
    });
    runtime.world().LoadSceneNow("Two", engine::LoadSceneMode::Single);
    runtime.Step();
    EXPECT_EQ(AnywhereCoroutine::Instance()->gameObject().name(), "first");
    EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
    EXPECT_NE(engine::GameObject::Find("first"), nullptr);
}

TEST_F(AnywhereCoroutineTest, DestroyedHostIsReplacedByAFreshOne) {
    AnywhereCoroutine* first = AnywhereCoroutine::Instance();
    int done = 0;
    auto command = first->Run([&] { return Frames(5, &done); });
    // Destroyed before the five frames can pass, so the routine is cut off in the middle.
    engine::Destroy(&first->gameObject());
    runtime.Step();
    AnywhereCoroutine* second = AnywhereCoroutine::Instance();
    EXPECT_EQ(second->gameObject().name(), "AnywhereCoroutine");
    runtime.StepFrames(10);
    // The routine ended with its host, and its command was not recycled.
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Pooled<Commands::BaseCoroutineCommandImpl<>>(command));
}

TEST_F(AnywhereCoroutineTest, RunOfARoutineStartsItUnchanged) {
    int done = 0;
    // A bare routine gives back an engine handle and not a command, so no pool is involved.
    auto handle = AnywhereCoroutine::Instance()->Run(Frames(2, &done));
    EXPECT_TRUE(runtime.routines().IsRunning(handle));
    runtime.StepFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(runtime.routines().IsRunning(handle));
}

TEST_F(AnywhereCoroutineTest, RunWithArgumentsRecyclesTheCommandAfterItAndItsFollowUpEnded) {
    using Impl = Commands::BaseCoroutineCommandImpl<TagReuse*, int>;
    int done = 0;
    std::vector<std::string> log;
    auto command = AnywhereCoroutine::Instance()->Run<TagReuse*, int>(
        nullptr, 3, [&](TagReuse*, int n) { return Frames(n, &done); });
    command->ThenExecute(Command::Obtain([&] { log.push_back("follow-up"); }));
    // Two of the three frames have passed, so the command is still in use and must not be pooled
    // yet.
    runtime.StepFrames(2);
    EXPECT_FALSE(Pooled<Impl>(command));
    ASSERT_TRUE(StepUntilPooled<Impl>(command));
    EXPECT_EQ(done, 1);
    // The follow-up is already in the log once the command is pooled, so recycling comes after it
    // and cannot drop it too early.
    EXPECT_EQ(log, (std::vector<std::string>{"follow-up"}));
    // The same object comes out again, with the same id.
    const int id = command->Id();
    auto again =
        YieldCommand::Obtain<TagReuse*, int>(nullptr, 0, [&](TagReuse*, int n) { return Frames(n, &done); });
    EXPECT_EQ(again, command);
    EXPECT_EQ(again->Id(), id);
    // This one was obtained but not run, so no host will return it and the test does so itself.
    YieldCommand::Recycle(again);
}

// name labels the test case and also chooses the call: "frame" uses YieldForFrame and ignores
// seconds. Test names allow only letters, digits and underscores. timed tells whether the wait
// should still be going on while the clock stands still.
struct WaitCase {
    const char* name;
    float seconds;
    bool timed;
};

class YieldForSecondsTest : public AnywhereCoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

// With the game clock stopped a timed wait never ends, while a one-frame wait does.
TEST_P(YieldForSecondsTest, TinyValuesWaitOneFrameOthersATimedWait) {
    runtime.clock().SetTimeScale(0);
    // Converting to std::string compares the text; two char pointers would be compared by address.
    auto command = GetParam().name == std::string("frame")
                       ? AnywhereCoroutine::Instance()->YieldForFrame()
                       : AnywhereCoroutine::Instance()->YieldForSeconds(GetParam().seconds);
    EXPECT_TRUE(command->isExecuting());
    runtime.StepFrames(3);
    // Three frames are enough for a one-frame wait, while a timed one makes no progress at time
    // scale 0.
    EXPECT_EQ(command->isExecuting(), GetParam().timed);
}

// The values lie on both sides of the limit: 0.0005 waits one frame and 0.001 is already timed.
// The negative case waits one frame as well.
INSTANTIATE_TEST_SUITE_P(Waits, YieldForSecondsTest,
                         ::testing::Values(WaitCase{"half_a_thousandth", 0.0005f, false},
                                           WaitCase{"minus_half_a_thousandth", -0.0005f, false},
                                           WaitCase{"frame", 0, false},
                                           WaitCase{"a_thousandth", 0.001f, true},
                                           WaitCase{"a_second", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnywhereCoroutineTest, YieldForSecondsEndsAfterTheTimeAndRunsTheChainedFollowUp) {
    runtime.clock().SetTargetFrameRate(10);
    std::vector<double> firedAt;
    auto wait = AnywhereCoroutine::Instance()->YieldForSeconds(0.5f);
    // Chained after the call: read only once the wait has ended.
    wait->ThenExecute(Command::Obtain([&] { firedAt.push_back(runtime.clock().time()); }));
    // With frames of 0.1 s the first stretch stays short of the 0.5 s, and the second takes the
    // clock past 0.6 s.
    runtime.StepSeconds(0.35);
    EXPECT_TRUE(firedAt.empty());
    runtime.StepSeconds(0.3);
    ASSERT_EQ(firedAt.size(), 1u);
    // The wait ends at 0.5 s; its command resumes on the scheduler's next pass.
    EXPECT_GE(firedAt[0], 0.5 - 1e-6);
    // One frame of delay is allowed, and the 1e-6 absorbs rounding in the summed frame times.
    EXPECT_LE(firedAt[0], 0.6 + 1e-6);
}

TEST_F(AnywhereCoroutineTest, YieldUntilTrueTestsATrueConditionOnceWithoutWaiting) {
    int tests = 0;
    auto command = AnywhereCoroutine::Instance()->YieldUntilTrue([&] {
        ++tests;
        return true;
    });
    // No step has been taken yet, so the first test happens inside the call itself.
    EXPECT_EQ(tests, 1);
    ASSERT_TRUE(StepUntilPooled<Commands::BaseCoroutineCommandImpl<std::function<bool()>>>(command, 3));
    EXPECT_EQ(tests, 1);
}

TEST_F(AnywhereCoroutineTest, YieldUntilTrueTestsOncePerFrameUntilItHolds) {
    int tests = 0;
    bool open = false;
    auto command = AnywhereCoroutine::Instance()->YieldUntilTrue([&] {
        ++tests;
        return open;
    });
    runtime.StepFrames(3);
    // One test at the start and one in each of the three frames.
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(command->isExecuting());
    open = true;
    runtime.StepFrames(2);
    // The first of the two frames makes the fifth test and finds the condition true; the second
    // makes no further one.
    EXPECT_EQ(tests, 5);
    EXPECT_FALSE(command->isExecuting());
}

TEST_F(AnywhereCoroutineTest, YieldForFixedUpdateEndsInAFixedStep) {
    // A frame of about 0.033 s is shorter than the 0.1 s fixed step, so several frames can pass
    // without a fixed pass. The limit of 20 frames leaves ample room for one.
    runtime.clock().SetTargetFrameRate(30);
    runtime.clock().SetFixedDeltaTime(0.1f);
    const auto passesBefore = runtime.routines().fixedPasses();
    std::int64_t passesAtEnd = -1;
    auto command = AnywhereCoroutine::Instance()->YieldForFixedUpdate();
    // The counter is read inside the follow-up, so it shows the pass in which the wait ended. The
    // initial -1 means that it has not run yet.
    command->ThenExecute(Command::Obtain([&] { passesAtEnd = runtime.routines().fixedPasses(); }));
    EXPECT_TRUE(runtime.StepUntil([&] { return passesAtEnd >= 0; }, 20));
    EXPECT_EQ(passesAtEnd, passesBefore + 1);
}

TEST_F(AnywhereCoroutineTest, RoutinesGoOnAcrossASceneLoad) {
    runtime.world().RegisterScene("Next", [](engine::Scene&) {});
    int done = 0;
    AnywhereCoroutine::Instance()->Run([&] { return Frames(4, &done); });
    // A Single load replaces the current scene while the routine still has its four frames to
    // wait. Six frames cover both, and done being 1 shows that it was neither cut off nor
    // restarted.
    runtime.world().LoadScene("Next", engine::LoadSceneMode::Single);
    runtime.StepFrames(6);
    EXPECT_EQ(done, 1);
}

}  // namespace
