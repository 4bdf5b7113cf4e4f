// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/Command.h"
#include "core/commands/LoopLock.h"
#include "core/commands/YieldCommand.h"
#include "core/coroutines/AnywhereCoroutine.h"
#include "engine/routine/Runtime.h"

namespace {

// Each test binds its own argument type, so that it starts on a closed type nobody used before.
struct TagIds {};
struct TagTwice {};
struct TagManual {};
struct TagChain {};
struct TagFollowups {};
struct TagRoutineFollowup {};

TEST(Command, IdsCountPerClosedTypeAndPoolIsLastInFirstOut) {
    auto action = [](TagIds*) {};
    auto a = Command::Obtain<TagIds*>(nullptr, action);
    auto b = Command::Obtain<TagIds*>(nullptr, action);
    auto c = Command::Obtain<TagIds*>(nullptr, action);
    // A closed type's pool starts empty here, so the first command is new and gets id 0.
    EXPECT_EQ(a->Id(), 0);
    EXPECT_EQ(b->Id(), 1);
    EXPECT_EQ(c->Id(), 2);
    Command::Recycle(a);
    Command::Recycle(b);
    Command::Recycle(c);
    // They went in as a, b, c and come out as c, b, a.
    EXPECT_EQ(Command::Obtain<TagIds*>(nullptr, action), c);
    EXPECT_EQ(Command::Obtain<TagIds*>(nullptr, action), b);
    EXPECT_EQ(Command::Obtain<TagIds*>(nullptr, action), a);
    // The pool is empty again, so a new command is made and numbering goes on from 3.
    EXPECT_EQ(Command::Obtain<TagIds*>(nullptr, action)->Id(), 3);
    // Another arity or argument type counts on its own.
    EXPECT_EQ((Command::Obtain<TagIds*, int>(nullptr, 1, [](TagIds*, int) {})->Id()), 0);
}

TEST(Command, RecyclingTwiceLeavesOneEntry) {
    using Impl = Commands::BaseCommandImpl<TagTwice*>;
    auto command = Command::Obtain<TagTwice*>(nullptr, [](TagTwice*) {});
    // Recycle returns null, so a caller can clear its own pointer in the same statement.
    EXPECT_EQ(command->Recycle(), nullptr);
    EXPECT_EQ(Command::Recycle(command), nullptr);
    // Two entries for one object would hand it to two holders at once.
    EXPECT_EQ(Impl::PoolOfType().Count(), 1);
}

TEST(Command, ExecuteRunsActionWithBoundValuesAndRecyclesItself) {
    std::vector<std::string> seen;
    auto command = Command::Obtain<std::string, int, float, char>(
        "x", 2, 0.5f, 'c', [&](std::string s, int i, float f, char c) {
            seen.push_back(s + std::to_string(i) + std::to_string(f) + c);
        });
    command->Execute();
    // The parts are "x", "2", "0.500000" and "c", since std::to_string writes six decimals for a
    // float.
    EXPECT_EQ(seen, (std::vector<std::string>{"x20.500000c"}));
    using Impl = Commands::BaseCommandImpl<std::string, int, float, char>;
    // Nothing here calls Recycle; Execute puts the command back once the action has run.
    EXPECT_TRUE(Impl::PoolOfType().Holds(static_cast<Impl*>(command.get())));
}

TEST(Command, WithoutAutoRecycleRunsTwiceAndPoolsOnlyOnExplicitRecycle) {
    using Impl = Commands::BaseCommandImpl<TagManual*>;
    int runs = 0;
    auto command = Command::Obtain<TagManual*>(nullptr, [&](TagManual*) { ++runs; });
    // Must be set before the first Execute, which would otherwise return the command to the pool
    // while the test still uses it.
    command->SetAutoRecycle(false);
    command->Execute();
    command->Execute();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Impl::PoolOfType().Count(), 0);
    Command::Recycle(command);
    EXPECT_EQ(Impl::PoolOfType().Count(), 1);
}

TEST(Command, ThenExecuteReturnsFollowUpAndBothRecycleThemselves) {
    using Impl = Commands::BaseCommandImpl<TagChain*>;
    TagChain tag;
    std::vector<std::string> order;
    auto first = Command::Obtain<TagChain*>(&tag, [&](TagChain* t) {
        EXPECT_EQ(t, &tag);
        order.push_back("first");
    });
    auto second = Command::Obtain<TagChain*>(&tag, [&](TagChain*) { order.push_back("second"); });
    // The follow-up is returned, not the command itself, so a further chained call attaches to the
    // follow-up.
    EXPECT_EQ(first->ThenExecute(second), second);
    // One call runs both, the follow-up after the action.
    first->Execute();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Impl::PoolOfType().Holds(static_cast<Impl*>(first.get())));
    EXPECT_TRUE(Impl::PoolOfType().Holds(static_cast<Impl*>(second.get())));
}

TEST(Command, ReusedCommandCarriesNoFollowUpOfItsEarlierUse) {
    int followUps = 0;
    auto first = Command::Obtain<TagFollowups*>(nullptr, [](TagFollowups*) {});
    first->SetAutoRecycle(false);
    first->ThenExecute(Command::Obtain([&] { ++followUps; }));
    // Recycled without having run, so the follow-up is still attached at this moment and has to be
    // dropped by the recycling.
    Command::Recycle(first);
    auto again = Command::Obtain<TagFollowups*>(nullptr, [](TagFollowups*) {});
    ASSERT_EQ(again, first);
    // The switch set to false above is back at its default of true for the next holder.
    EXPECT_TRUE(again->AutoRecycle());
    again->Execute();
    EXPECT_EQ(followUps, 0);
}

// Logs only after the last wait. The log is held by pointer and must outlive the routine.
engine::Routine WaitFrames(int frames, std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    log->push_back("routine done");
}

TEST(Command, FollowUpRoutineRunsOnTheHostAndIsRecycledThere) {
    // The follow-up routine runs on the shared host object, which needs a live runtime.
    engine::Runtime runtime;
    std::vector<std::string> log;
    auto routine = YieldCommand::Obtain<TagRoutineFollowup*>(
        nullptr, [&](TagRoutineFollowup*) { return WaitFrames(2, &log); });
    auto command = Command::Obtain([&] { log.push_back("action"); });
    EXPECT_EQ(command->ThenExecuteForYield(routine), routine);
    command->Execute();
    // Execute runs the action at once but only starts the routine, whose two frames still lie
    // ahead.
    EXPECT_EQ(log, (std::vector<std::string>{"action"}));
    EXPECT_TRUE(routine->isExecuting());
    // Four frames leave room for the two waits and for the recycling after them.
    runtime.StepFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "routine done"}));
    using Impl = Commands::BaseCoroutineCommandImpl<TagRoutineFollowup*>;
    // The host recycles a routine command it has run to its end, so no explicit Recycle is needed
    // on this path.
    EXPECT_TRUE(Impl::PoolOfType().Holds(static_cast<Impl*>(routine.get())));
    EXPECT_EQ(AnywhereCoroutine::Instance()->name(), "AnywhereCoroutine");
}

TEST(LoopLock, ObtainLocksRecycleIgnoresNoneAndDuplicates) {
    // The count is taken first because the pool is shared by all users of LoopLock.
    const int before = LoopLock::PooledCount();
    auto lock = LoopLock::Obtain();
    EXPECT_TRUE(lock->isLocked);
    lock->isLocked = false;
    // Of the three Recycle calls only this one adds to the pool: the second finds the lock already
    // there and the third gets null.
    EXPECT_EQ(LoopLock::Recycle(lock), nullptr);
    LoopLock::Recycle(lock);
    LoopLock::Recycle(nullptr);
    EXPECT_EQ(LoopLock::PooledCount(), before + 1);
    // Recycle leaves the flag as it was; Obtain is what sets it to true again.
    EXPECT_FALSE(lock->isLocked);
    auto again = LoopLock::Obtain();
    EXPECT_EQ(again, lock);
    EXPECT_TRUE(again->isLocked);
}

}  // namespace
