// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commandrunner/AnywhereCoroutine.h"
#include "core/commandrunner/CoroutineCommandRunner.h"
#include "core/commandrunner/YieldCommand.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"

namespace Oxel::Coroutines {
namespace {

// Steps an engine runtime frame by frame and checks when coroutine commands start, stop and return
// to their pools. A test makes a command through the runner or YieldCommand, then follows it from
// three sides: the runner's table of running routines, the command's own executing state and the
// pool. Pools and ids belong to one set of argument types, so the tag types give a test a pool
// that other tests have not touched. Log captures check the exact lines written by Stop.
struct TagPrefill {};
struct TagShort {};
struct TagLong {};

// Args must be exactly the command's argument types, because each set has a pool of its own and a
// search with other types would look in the wrong one.
template <class... Args>
bool Pooled(const CoroutineCommandPtr& command) {
    // Obtain and give back everything pooled to look through it without changing the order.
    auto& pool = Internals::BaseCoroutineCommandImpl<Args...>::PoolOfType();
    std::vector<std::shared_ptr<Internals::BaseCoroutineCommandImpl<Args...>>> taken;
    bool found = false;
    // Count is tested before each Obtain, so only objects already in the pool are taken out.
    while (pool.Count() > 0) {
        taken.push_back(pool.Obtain());
        found = found || taken.back() == command;
    }
    // The pool hands out the last one in first, so the one taken last goes back first. With B on
    // top of A, the loop takes B, A and returns A, B.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) pool.Recycle(*it);
    return found;
}

// The cast is unchecked, so Args must match the types the command was made with; anything else is
// undefined behaviour.
template <class... Args>
bool Executing(const CoroutineCommandPtr& command) {
    return static_cast<Internals::BaseCoroutineCommandImpl<Args...>&>(*command).isExecuting();
}

// Sets done only after the last wait, so a flag still false after enough frames means the routine
// was stopped. done may be null; otherwise it must outlive the routine.
engine::Routine Frames(int n, bool* done) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
    if (done) *done = true;
}

class CommandRunnerTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the runtime exists before the object
    // and its runner are created.
    engine::Runtime runtime;
    CoroutineCommandRunner& runner =
        engine::GameObject::Create("runner")->AddComponent<CoroutineCommandRunner>();
};

TEST_F(CommandRunnerTest, PoolsArePrefilledWithTwoAndHandOutLastFirst) {
    auto fn = [](TagPrefill*) { return Frames(0, nullptr); };
    auto first = YieldCommand::Obtain<TagPrefill*>(nullptr, fn);
    auto second = YieldCommand::Obtain<TagPrefill*>(nullptr, fn);
    auto third = YieldCommand::Obtain<TagPrefill*>(nullptr, fn);
    // The prefilled pool holds ids 0 and 1 with 1 on top. The third request finds it empty and
    // gets a new command with id 2.
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 0);
    EXPECT_EQ(third->Id(), 2);
}

TEST_F(CommandRunnerTest, YieldForFramesWaitsTheCountAndZeroEndsAtOnce) {
    auto framesUntilPooled = [&](int count) {
        auto command = runner.YieldForFrames(count, true);
        int frames = 0;
        // The limit of 50 frames ends the loop if the command does not come back to its pool.
        while (!Pooled<int>(command) && frames < 50) {
            runtime.Step();
            ++frames;
        }
        return frames;
    };
    const int zero = framesUntilPooled(0);
    const int three = framesUntilPooled(3);
    const int one = framesUntilPooled(1);
    // Differences are compared because starting and recycling may take frames of their own, which
    // cancel out against the run with a count of zero.
    EXPECT_EQ(three - zero, 3);
    EXPECT_EQ(one - zero, 1);
    EXPECT_EQ(runner.runner().RunningCount(), 0);
}

TEST_F(CommandRunnerTest, CommandNotStartedIsStartedByALaterRun) {
    bool done = false;
    auto command = runner.Run([&] { return Frames(1, &done); }, false);
    EXPECT_FALSE(runner.runner().IsRunning(command));
    // Three frames would be enough for the one-frame routine, so done staying false shows that it
    // was not started.
    runtime.StepFrames(3);
    EXPECT_FALSE(done);
    // Passing an existing command starts that same object and returns it; no second command is
    // made.
    EXPECT_EQ(runner.Run(command, true), command);
    EXPECT_TRUE(runner.runner().IsRunning(command));
    runtime.StepFrames(3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(runner.runner().IsRunning(command));
    EXPECT_TRUE(Pooled<>(command));
}

TEST_F(CommandRunnerTest, StoppingACommandThatWasNotStartedChangesNothing) {
    engine::LogCapture log;
    auto command = runner.Run([] { return Frames(1, nullptr); }, false);
    runner.Stop(command);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Stopping  " + std::to_string(command->Id()) +
                                                     " isExecuting False"}));
    // Only a command that was executing is recycled by Stop, so its holder can still run this one
    // later.
    EXPECT_FALSE(Pooled<>(command));
    // A null command is accepted and ignored.
    runner.Stop(nullptr);
}

TEST_F(CommandRunnerTest, StoppingThroughTheRunnerLogsTwoLinesAndRecyclesOnce) {
    bool done = false;
    auto command = runner.Run([&] { return Frames(3, &done); }, true);
    const std::string id = std::to_string(command->Id());
    // Capturing begins after the start, so the list holds only what Stop writes.
    engine::LogCapture log;
    runner.Stop(command);
    // The first line is written while the command executes and the second after that state has
    // been cleared. The exact text matters, including the two spaces after "Stopping".
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Stopping  " + id + " isExecuting True",
                                                     "Stopping  " + id + " isExecuting False"}));
    EXPECT_TRUE(Pooled<>(command));
    EXPECT_EQ(runner.runner().RunningCount(), 0);
    // Five frames are more than the three the routine needed, so done would be true had it gone
    // on.
    runtime.StepFrames(5);
    EXPECT_FALSE(done);
}

TEST_F(CommandRunnerTest, TwoRunsOfOneCommandKeepOneEntryTheLaterHandle) {
    int calls = 0;
    bool longDone = false;
    bool shortDone = false;
    auto command = runner.Run(
        [&] {
            // The count makes the same command return a six-frame routine on its first run and a
            // two-frame one on its second.
            ++calls;
            return calls == 1 ? Frames(6, &longDone) : Frames(2, &shortDone);
        },
        true);
    runner.Run(command, true);
    EXPECT_EQ(calls, 2);
    // The second run replaces the first one's entry, although both routines are going on.
    EXPECT_EQ(runner.runner().RunningCount(), 1);
    {
        engine::LogCapture quiet;
        runner.Stop(command);
    }
    runtime.StepFrames(10);
    EXPECT_FALSE(shortDone);  // the later run was the one remembered, and stopped
    // Stop no longer knows the earlier routine, so that one runs its six frames to the end.
    EXPECT_TRUE(longDone);
}

// Ids repeat across closed types: the two commands below both have the first id handed out.
TEST_F(CommandRunnerTest, CommandsOfOtherTypesWithTheSameIdDoNotDisturbEachOther) {
    bool shortDone = false;
    bool longDone = false;
    auto shortOne =
        YieldCommand::Obtain<TagShort*>(nullptr, [&](TagShort*) { return Frames(2, &shortDone); });
    auto longOne = YieldCommand::Obtain<TagLong*>(nullptr, [&](TagLong*) { return Frames(100, &longDone); });
    ASSERT_EQ(shortOne->Id(), longOne->Id());
    runner.Run(shortOne, true);
    runner.Run(longOne, true);
    // Entries kept by id alone would have merged the two commands and given a count of 1.
    EXPECT_EQ(runner.runner().RunningCount(), 2);

    // The short one ending leaves the long one's entry in place.
    runtime.StepFrames(5);
    EXPECT_TRUE(shortDone);
    EXPECT_TRUE(Pooled<TagShort*>(shortOne));
    EXPECT_TRUE(runner.runner().IsRunning(longOne));

    // Starting and stopping one leaves the other running.
    runner.Run(YieldCommand::Obtain<TagShort*>(nullptr, [&](TagShort*) { return Frames(100, nullptr); }),
               true);
    ASSERT_EQ(runner.runner().RunningCount(), 2);
    // The command obtained above was not kept in a variable. The pool gives back what was recycled
    // last, so it should be shortOne, and IsRunning confirms it.
    auto again = runner.runner().IsRunning(shortOne) ? shortOne : nullptr;
    ASSERT_NE(again, nullptr);
    runner.Stop(again);
    EXPECT_TRUE(runner.runner().IsRunning(longOne));
    EXPECT_TRUE(Executing<TagLong*>(longOne));
    EXPECT_EQ(runner.runner().RunningCount(), 1);
    runner.Stop(longOne);
    EXPECT_EQ(runner.runner().RunningCount(), 0);
    EXPECT_FALSE(longDone);
}

// A command's own Stop ends the routine of the runner that started it, so that the runner does not
// recycle it a second time under its next holder.
TEST_F(CommandRunnerTest, OwnStopOfACommandStartedByAPlainRunnerEndsThatRunnersRoutine) {
    bool done = false;
    auto command = runner.Run([&] { return Frames(3, &done); }, true);
    const std::string id = std::to_string(command->Id());
    engine::LogCapture log;
    command->Stop();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Stopping  " + id + " isExecuting True",
                                                     "Stopping  " + id + " isExecuting False"}));
    EXPECT_EQ(runner.runner().RunningCount(), 0);
    EXPECT_TRUE(Pooled<>(command));

    // Someone else obtains the same object; the stopped run must not touch it again.
    bool otherDone = false;
    auto again = YieldCommand::Obtain([&] { return Frames(20, &otherDone); });
    // The check at the end says something only if the pool really handed out the same object.
    ASSERT_EQ(again, command);
    // The new holder has not started the command, so only the stopped run could put it into the
    // pool during these frames.
    runtime.StepFrames(6);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Pooled<>(again));
}

TEST_F(CommandRunnerTest, OwnStopOfACommandStartedByTheHostEndsTheHostsRoutine) {
    AnywhereCoroutine* host = AnywhereCoroutine::Instance();
    auto command = host->YieldForFrames(3, true);
    engine::LogCapture quiet;
    command->Stop();
    EXPECT_EQ(host->runner().RunningCount(), 0);
    EXPECT_TRUE(Pooled<int>(command));
    EXPECT_TRUE(quiet.Texts().empty());  // commands with an argument log nothing
}

TEST_F(CommandRunnerTest, YieldOfAWaitInstructionWaitsForIt) {
    runtime.clock().SetTargetFrameRate(10);
    auto command = runner.Yield(engine::Seconds{0.5f}, true);
    // A frame lasts 0.1 s. After 0.3 s the half second is not over; the next 0.4 s take the total
    // to 0.7 s, past its end.
    runtime.StepSeconds(0.3);
    EXPECT_TRUE(Executing<WaitInstruction>(command));
    runtime.StepSeconds(0.4);
    EXPECT_FALSE(Executing<WaitInstruction>(command));
}

TEST_F(CommandRunnerTest, YieldForFixedUpdateEndsInAFixedStep) {
    runtime.clock().SetFixedDeltaTime(0.1f);
    auto command = runner.YieldForFixedUpdate(true);
    const auto before = runtime.routines().fixedPasses();
    runtime.StepUntil([&] { return !Executing<>(command); }, 30);
    // The counter has risen by one, so the wait ended in the first fixed pass after its start.
    EXPECT_EQ(runtime.routines().fixedPasses(), before + 1);
}

TEST_F(CommandRunnerTest, YieldForSecondsOfATinyValueWaitsOneFrame) {
    // With game time standing still a timed wait cannot end. The 0.0005 s wait still ends within
    // three frames, so it waits by frame, while 0.001 s is already timed.
    runtime.clock().SetTimeScale(0);
    auto tiny = runner.YieldForSeconds(0.0005f, true);
    auto timed = runner.YieldForSeconds(0.001f, true);
    runtime.StepFrames(3);
    EXPECT_FALSE(Executing<float>(tiny));
    EXPECT_TRUE(Executing<float>(timed));
}

TEST_F(CommandRunnerTest, UnmanagedRoutinesAreRecordedNowhere) {
    bool done = false;
    // The runner keeps no entry for this routine, so the handle is what the caller needs to stop
    // it.
    auto handle = runner.unmanaged().StartRoutine(Frames(5, &done));
    EXPECT_EQ(runner.runner().RunningCount(), 0);
    runner.unmanaged().StopRoutine(handle);
    runtime.StepFrames(6);
    EXPECT_FALSE(done);
}

TEST_F(CommandRunnerTest, HostIsMadeOnFirstUseAndADuplicateLosesItsObject) {
    AnywhereCoroutine* host = AnywhereCoroutine::Instance();
    EXPECT_EQ(host->gameObject().name(), "AnywhereCoroutine");
    EXPECT_EQ(host->gameObject().scene(), &runtime.world().dontDestroyOnLoadScene());
    auto* other = engine::GameObject::Create("other");
    // A second host takes its whole object with it, not just the component, so Find returns null
    // after the step.
    other->AddComponent<AnywhereCoroutine>();
    runtime.Step();
    EXPECT_EQ(engine::GameObject::Find("other"), nullptr);
    EXPECT_EQ(AnywhereCoroutine::Instance(), host);

    engine::Destroy(&host->gameObject());
    runtime.Step();
    AnywhereCoroutine* fresh = AnywhereCoroutine::Instance();
    // Not compared with host, whose object is destroyed: the new one could lie at the same
    // address.
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name(), "AnywhereCoroutine");
}

}  // namespace
}  // namespace Oxel::Coroutines
