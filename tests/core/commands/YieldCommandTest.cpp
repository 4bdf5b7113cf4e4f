// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/Command.h"
#include "core/commands/YieldCommand.h"
#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Runtime.h"

namespace {

// Runs the routine of a YieldCommand directly on a plain host component and checks its executing
// state, its follow-ups and its reuse. A test obtains a command, starts ExecuteForYield on the
// host and steps the runtime until the handle stops running. On this path nothing recycles the
// command by itself, so a test that wants it pooled calls Recycle. The tag types keep the pools
// and ids of the tests apart.
struct Host : engine::MonoBehaviour {};
struct TagIds {};
struct TagNoFunction {};
struct TagChain {};

engine::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

class YieldCommandTest : public ::testing::Test {
  protected:
    // Declared before host so that the runtime exists when the host's object is created.
    engine::Runtime runtime;
    Host& host = engine::GameObject::Create("host")->AddComponent<Host>();

    // Returns true if the routine ends within 100 frames and false if the limit is reached. The
    // routine is moved because the host takes it over.
    bool RunToEnd(engine::Routine routine) {
        auto handle = host.StartRoutine(std::move(routine));
        return runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 100);
    }
};

TEST_F(YieldCommandTest, IdsAndLastInFirstOutReuse) {
    auto fn = [](TagIds*) { return Frames(0); };
    auto a = YieldCommand::Obtain<TagIds*>(nullptr, fn);
    auto b = YieldCommand::Obtain<TagIds*>(nullptr, fn);
    auto c = YieldCommand::Obtain<TagIds*>(nullptr, fn);
    EXPECT_EQ(a->Id(), 0);
    EXPECT_EQ(c->Id(), 2);
    YieldCommand::Recycle(a);
    YieldCommand::Recycle(b);
    YieldCommand::Recycle(c);
    YieldCommand::Recycle(c);
    // Four Recycle calls leave three entries, as the second one for c is ignored.
    EXPECT_EQ(Commands::BaseCoroutineCommandImpl<TagIds*>::PoolOfType().Count(), 3);
    EXPECT_EQ(YieldCommand::Obtain<TagIds*>(nullptr, fn), c);
    EXPECT_EQ(YieldCommand::Obtain<TagIds*>(nullptr, fn), b);
    EXPECT_EQ(YieldCommand::Obtain<TagIds*>(nullptr, fn), a);
    EXPECT_EQ(YieldCommand::Obtain<TagIds*>(nullptr, fn)->Id(), 3);
}

TEST_F(YieldCommandTest, ExecutingOnlyWhileItsFunctionRoutineRuns) {
    std::vector<std::string> log;
    CoroutineCommandPtr command;
    command = YieldCommand::Obtain<int>(2, [&](int n) { return Frames(n); });
    // Records the executing state at the moment the follow-up runs. A log of just "follow" proves
    // that the state was cleared before it.
    auto follow =
        Command::Obtain([&] { log.push_back(command->isExecuting() ? "follow while executing" : "follow"); });
    command->ThenExecute(follow);
    auto handle = host.StartRoutine(command->ExecuteForYield());
    // StartRoutine runs the routine up to its first wait at once, so the state is set without a
    // step.
    EXPECT_TRUE(command->isExecuting());
    runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 100);
    EXPECT_FALSE(command->isExecuting());
    EXPECT_EQ(log, (std::vector<std::string>{"follow"}));
    // A routine command never recycles itself.
    EXPECT_FALSE(Commands::BaseCoroutineCommandImpl<int>::PoolOfType().Holds(
        static_cast<Commands::BaseCoroutineCommandImpl<int>*>(command.get())));
}

TEST_F(YieldCommandTest, WithoutFunctionStillRunsFollowUpAndIsExecutingOnlyInFirstStep) {
    auto command = YieldCommand::Obtain<TagNoFunction*>(nullptr, nullptr);
    // Starts as true so that a follow-up that did not run would fail the check below.
    bool executingInFollowUp = true;
    command->ThenExecute(Command::Obtain([&] { executingInFollowUp = command->isExecuting(); }));
    auto handle = host.StartRoutine(command->ExecuteForYield());
    // Without a function there is nothing to wait for, so the whole routine, follow-up included,
    // ends inside StartRoutine.
    EXPECT_FALSE(runtime.routines().IsRunning(handle));
    EXPECT_FALSE(executingInFollowUp);
    EXPECT_FALSE(command->isExecuting());
}

TEST_F(YieldCommandTest, FollowUpRoutineCommandRunsNestedInsteadOfPlainFollowUp) {
    std::vector<std::string> log;
    auto first = YieldCommand::Obtain<TagChain*>(nullptr, [&](TagChain*) { return Frames(1); });
    auto second = YieldCommand::Obtain<TagChain*>(nullptr, [&](TagChain*) {
        log.push_back("second");
        return Frames(1);
    });
    auto third = Command::Obtain([&] { log.push_back("third"); });
    EXPECT_EQ(first->ThenExecuteForYield(second), second);
    second->ThenExecute(third);
    // With both kinds attached the routine follow-up wins, and this plain one is left out of the
    // log.
    first->ThenExecute(Command::Obtain([&] { log.push_back("plain follow-up of first"); }));
    // Runs first for one frame, then second for one frame inside the same routine, then second's
    // own follow-up, third.
    EXPECT_TRUE(RunToEnd(first->ExecuteForYield()));
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
    // The nested follow-up is not recycled on this path.
    using Impl = Commands::BaseCoroutineCommandImpl<TagChain*>;
    EXPECT_FALSE(Impl::PoolOfType().Holds(static_cast<Impl*>(second.get())));
}

TEST_F(YieldCommandTest, RecycleClearsBoundFloatAndFunction) {
    float seen = -1;
    auto command = YieldCommand::Obtain<float>(2.5f, [&](float f) {
        seen = f;
        return Frames(0);
    });
    YieldCommand::Recycle(command);
    // Runs the command while it lies in the pool, to look at the state that recycling left. The
    // routine still ends normally, with no function to call.
    EXPECT_TRUE(RunToEnd(command->ExecuteForYield()));
    EXPECT_EQ(seen, -1);  // no function left to call
}

}  // namespace
