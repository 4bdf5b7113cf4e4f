// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "engine/time/FrameClock.h"
#include "tests/engine/routine/RoutineTestSupport.h"

namespace engine::test {
namespace {

// Tests routines that wait for other routines, for handles and for conditions, one frame at a
// time. StartRoutine runs a routine up to its first wait before it returns; the runtime's steps
// carry it on from there. The routines note what they do in a shared Steps list, most notes
// stamped with the frame number, so one comparison checks both order and timing. Failures are
// followed on two paths: the RoutineResult a parent gets from its co_await, and the log caught by
// LogCapture. Routines hold references to the tests' local variables, which must outlive them.
class Nested : public RoutineFixture {};

std::string AtFrame(const std::string& what) {
    return what + " @" + std::to_string(Time::frameCount());
}

Routine Immediate(Steps& steps) {
    steps.push_back(AtFrame("child runs"));
    // With no wait in the body, this is what makes the function a coroutine.
    co_return;
}

Routine OneFrame(Steps& steps) {
    steps.push_back(AtFrame("child starts"));
    co_await NextFrame{};
    steps.push_back(AtFrame("child ends"));
}

Routine Throws(Steps& steps) {
    steps.push_back(AtFrame("child throws"));
    co_await NextFrame{};
    throw std::runtime_error("child broke");
}

// The co_return is never reached, but it makes this a coroutine. The throw therefore happens when
// the routine is run and not when the function is called to build it.
Routine ThrowsAtOnce() {
    throw std::runtime_error("broke at once");
    co_return;
}

// Takes the child by value and hands it over to the co_await, which starts it. A child's exception
// does not come out of that line; it arrives as a result that tests false.
Routine Parent(Steps& steps, Routine child) {
    steps.push_back(AtFrame("parent starts"));
    const RoutineResult result = co_await std::move(child);
    steps.push_back(AtFrame(result ? "parent sees ok" : "parent sees failure"));
}

// Keeps what the child threw, as the parent saw it at its co_await.
Routine Inspects(Routine child, std::exception_ptr& seen) {
    const RoutineResult result = co_await std::move(child);
    // Assigned after a normal end too, so a null error replaces whatever the caller had in seen.
    seen = result.error;
}

// Fails with its child's failure; the steps after it never run.
Routine PassesOn(Steps& steps, Routine child) {
    (co_await std::move(child)).Rethrow();
    steps.push_back("after the child");
}

// An exception_ptr can be read only by throwing it again. It must not be null, so the tests assert
// that before they call this.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST_F(Nested, AChildThatEndsInItsFirstStepLetsItsParentGoOnAtOnce) {
    Steps steps;
    auto handle = host->StartRoutine(Parent(steps, Immediate(steps)));
    // The child is built before the parent, as its argument, yet the parent's note comes first: a
    // routine does nothing until it is started or awaited.
    EXPECT_EQ(steps, (Steps{"parent starts @0", "child runs @0", "parent sees ok @0"}));
    EXPECT_FALSE(Running(handle));
}

TEST_F(Nested, ParentResumesInTheFrameItsChildEnds) {
    Steps steps;
    auto handle = host->StartRoutine(Parent(steps, OneFrame(steps)));
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(steps, (Steps{"parent starts @0", "child starts @0", "child ends @1", "parent sees ok @1"}));
}

// Makes a chain of depth + 1 routines in which only the innermost waits for a frame, so any
// further delay would come from handing the end upwards.
Routine Nests(int depth, Steps& steps) {
    if (depth == 0) {
        co_await NextFrame{};
        steps.push_back(AtFrame("innermost ends"));
        co_return;
    }
    (void)co_await Nests(depth - 1, steps);
    steps.push_back(AtFrame("level " + std::to_string(depth) + " goes on"));
}

TEST_F(Nested, EveryLevelOfAChainGoesOnInTheFrameTheInnermostEnds) {
    Steps steps;
    auto handle = host->StartRoutine(Nests(3, steps));
    EXPECT_TRUE(StepUntilDone(handle));
    // If each level needed a pass of its own to notice the end, the notes would read 1, 2, 3 and 4
    // instead of all 1.
    EXPECT_EQ(steps,
              (Steps{"innermost ends @1", "level 1 goes on @1", "level 2 goes on @1", "level 3 goes on @1"}));
}

TEST_F(Nested, AnExceptionInAChildIsLoggedAndTheParentSeesFalse) {
    LogCapture log;
    Steps steps;
    auto handle = host->StartRoutine(Parent(steps, Throws(steps)));
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(steps, (Steps{"parent starts @0", "child throws @0", "parent sees failure @1"}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"child broke"});
    EXPECT_EQ(log.messages.at(0).type, LogType::Exception);

    steps.clear();
    // The clock stands at frame 1 after the first half, and this child fails within its first
    // step, so everything is over when StartRoutine returns.
    handle = host->StartRoutine(Parent(steps, ThrowsAtOnce()));
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(steps, (Steps{"parent starts @1", "parent sees failure @1"}));
    EXPECT_TRUE(log.Contains("broke at once"));
}

TEST_F(Nested, TheParentGetsTheChildsOwnException) {
    LogCapture log;
    Steps steps;
    std::exception_ptr seen;
    auto handle = host->StartRoutine(Inspects(Throws(steps), seen));
    EXPECT_TRUE(StepUntilDone(handle));
    ASSERT_TRUE(seen);
    EXPECT_EQ(WhatOf(seen), "child broke");

    // An ending without a throw carries none.
    seen = std::make_exception_ptr(std::runtime_error("stale"));
    handle = host->StartRoutine(Inspects(OneFrame(steps), seen));
    EXPECT_TRUE(StepUntilDone(handle));
    // The stale exception set above must be gone, which shows that null was really passed on and
    // not just left unset.
    EXPECT_FALSE(seen);
}

TEST_F(Nested, AFailurePassedOnEndsEveryRoutineUpTheChainAndIsLoggedOnce) {
    LogCapture log;
    Steps steps;
    std::exception_ptr seen;
    auto handle = host->StartRoutine(Inspects(PassesOn(steps, PassesOn(steps, Throws(steps))), seen));
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(steps, (Steps{"child throws @0"}));
    ASSERT_TRUE(seen);
    EXPECT_EQ(WhatOf(seen), "child broke");
    // The exception passes through two rethrowing routines on its way to Inspects, yet the log
    // holds a single entry for it.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"child broke"});

    // A root that passes its child's failure on ends with it, still logged once.
    log.messages.clear();
    steps.clear();
    handle = host->StartRoutine(PassesOn(steps, ThrowsAtOnce()));
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"broke at once"});

    // Passing on a child that ended normally goes on.
    const std::string childRuns = AtFrame("child runs");
    handle = host->StartRoutine(PassesOn(steps, Immediate(steps)));
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(steps, (Steps{childRuns, "after the child"}));
}

TEST_F(Nested, AnEmptyChildCountsAsFailed) {
    Steps steps;
    // A default-made Routine has nothing to run. The parent neither hangs nor crashes on it and
    // sees a failure in the same frame.
    auto handle = host->StartRoutine(Parent(steps, Routine{}));
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(steps, (Steps{"parent starts @0", "parent sees failure @0"}));
}

TEST_F(Nested, AnExceptionInARootRoutineEndsItAndIsLogged) {
    LogCapture log;
    auto handle = host->StartRoutine(ThrowsAtOnce());
    EXPECT_FALSE(Running(handle));
    EXPECT_TRUE(log.Contains("broke at once"));
    // One more pass shows that the ended routine does not disturb later frames.
    runtime.Step();
}

// Each level holds a guard that counts in destroyed when its coroutine frame goes away. The
// innermost runs for up to 1000 frames, far longer than the test, so the chain can end only by
// being stopped.
Routine Deep(int depth, int& destroyed, int& resumes) {
    FrameGuard guard{&destroyed};
    if (depth == 0) {
        for (int frame = 0; frame < 1000; ++frame) {
            co_await NextFrame{};
            ++resumes;
        }
        co_return;
    }
    (void)co_await Deep(depth - 1, destroyed, resumes);
    ++resumes;
}

TEST_F(Nested, StopByHandleEndsTheWholeNestedChain) {
    int destroyed = 0, resumes = 0;
    auto handle = host->StartRoutine(Deep(3, destroyed, resumes));
    runtime.StepFrames(2);
    EXPECT_EQ(resumes, 2);
    host->StopRoutine(handle);
    // Depths 3 to 0 make four frames. The count is read right after the stop, so they must be gone
    // by then and not only at the next step.
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(Running(handle));
    runtime.StepFrames(3);
    EXPECT_EQ(resumes, 2);
    host->StopRoutine(handle);  // stopping again is harmless
    host->StopRoutine({});
}

// Takes the handle by reference, because it is known only once StartRoutine has returned. The
// first wait puts the use of it after that assignment.
Routine StopsItself(Host& host, RoutineHandle& self, Steps& steps, int& destroyed) {
    FrameGuard guard{&destroyed};
    co_await NextFrame{};
    // The routine is running when it is stopped, so its frame has to live on until the next
    // co_await; the guard shows that it is then destroyed once.
    host.StopRoutine(self);
    steps.push_back("rest of the step");
    co_await NextFrame{};
    steps.push_back("never");
}

TEST_F(Nested, ARoutineCanStopItselfAndFinishesOnlyItsCurrentStep) {
    RoutineHandle self;
    Steps steps;
    int destroyed = 0;
    self = host->StartRoutine(StopsItself(*host, self, steps, destroyed));
    runtime.StepFrames(3);
    EXPECT_EQ(steps, Steps{"rest of the step"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Running(self));
}

// Has no end of its own: only a stop or a shutdown destroys it and lets the guard count.
Routine Forever(int& resumes, int& destroyed) {
    FrameGuard guard{&destroyed};
    for (;;) {
        co_await NextFrame{};
        ++resumes;
    }
}

TEST_F(Nested, StopAllRoutinesEndsOnlyThatHostsRoutines) {
    int resumes = 0, destroyed = 0, otherResumes = 0, otherDestroyed = 0;
    auto& other = GameObject::Create("other")->AddComponent<Host>();
    (void)host->StartRoutine(Forever(resumes, destroyed));
    (void)host->StartRoutine(Forever(resumes, destroyed));
    // Started on the runtime itself, so it belongs to no host and must survive the stop, as must
    // the one on the other host.
    auto free = runtime.StartRoutine(Forever(otherResumes, otherDestroyed));
    (void)other.StartRoutine(Forever(otherResumes, otherDestroyed));
    runtime.Step();
    host->StopAllRoutines();
    EXPECT_EQ(destroyed, 2);
    runtime.Step();
    EXPECT_EQ(resumes, 2);
    // Two surviving routines resumed in two steps make 4, while the stopped pair stays at the 2
    // from the first step.
    EXPECT_EQ(otherResumes, 4);
    EXPECT_TRUE(Running(free));
    EXPECT_EQ(runtime.routines().runningCount(), 2);
    runtime.Shutdown();  // the counters above go before the fixture's runtime
    EXPECT_EQ(otherDestroyed, 2);
}

Routine WaitsForHandle(RoutineHandle other, Steps& steps) {
    co_await other;
    steps.push_back(AtFrame("other is over"));
}

// With 0 the loop is skipped and the routine ends within its first step, a case the tests below
// make use of.
Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
}

TEST_F(Nested, AwaitingAHandleResumesAfterThatRoutineEndsOrIsStopped) {
    Steps steps;
    auto ends = runtime.StartRoutine(Frames(2));
    auto waiter = host->StartRoutine(WaitsForHandle(ends, steps));
    EXPECT_TRUE(StepUntilDone(waiter));
    // Both are resumed in the pass of frame 2; the waiter, started later, comes after and sees the end.
    EXPECT_EQ(steps, Steps{"other is over @2"});

    steps.clear();
    auto stopped = runtime.StartRoutine(Frames(100));
    waiter = host->StartRoutine(WaitsForHandle(stopped, steps));
    runtime.Step();
    // The stop comes between two steps, after frame 3, so the waiter learns of it in the next
    // pass, which is frame 4.
    runtime.routines().Stop(stopped);
    EXPECT_TRUE(StepUntilDone(waiter));
    EXPECT_EQ(steps, Steps{"other is over @4"});
}

Routine StartsAndAwaits(Host& host, int frames, Steps& steps) {
    auto other = host.StartRoutine(Frames(frames));
    co_await other;
    steps.push_back(AtFrame("started one is over"));
}

TEST_F(Nested, AWaiterGoesOnInTheFrameTheRoutineItStartedEnds) {
    // The waiter comes before the routine it started in the pass, so the end wakes it in that same pass.
    Steps steps;
    auto waiter = host->StartRoutine(StartsAndAwaits(*host, 2, steps));
    EXPECT_TRUE(StepUntilDone(waiter));
    EXPECT_EQ(steps, Steps{"started one is over @2"});

    // A routine that ended in its first step is no wait at all.
    steps.clear();
    // Frames(0) is over before its handle is awaited, so the waiter runs through in one go and the
    // frame number is still 2.
    waiter = host->StartRoutine(StartsAndAwaits(*host, 0, steps));
    EXPECT_FALSE(Running(waiter));
    EXPECT_EQ(steps, Steps{"started one is over @2"});
}

Routine Spawner(Host& host, int& finished) {
    for (int round = 0; round < 3; ++round) {
        // Enough new routines to move the scheduler's storage while it walks it.
        for (int i = 0; i < 40; ++i) (void)host.StartRoutine(Frames(i % 3));
        co_await NextFrame{};
    }
    ++finished;
}

TEST_F(Nested, RoutinesStartedDuringAPassAreSafe) {
    int finished = 0;
    auto handle = host->StartRoutine(Spawner(*host, finished));
    EXPECT_TRUE(StepUntilDone(handle));
    // The last batch starts in frame 2 and its longest routines end in frame 4, one frame after
    // the spawner, so these steps let them all finish.
    runtime.StepFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runtime.routines().runningCount(), 0);
}

// The condition is tested first at the co_await itself and then once a frame, so the third test,
// the one that throws, falls in frame 2.
Routine UntilThatThrows(int& tests) {
    // Named first: g++ 12 mishandles a capturing lambda made inside a co_await expression.
    auto third = [&] {
        if (++tests == 3) throw std::runtime_error("predicate broke");
        return false;
    };
    co_await Until{third};
}

// Awaited through a shared_ptr and polled by IsDone, so the exception comes from the poll and not
// from the routine's own code.
struct BrokenPoll {
    bool IsDone() const { throw std::runtime_error("poll broke"); }
};

Routine PollThatThrows() {
    co_await std::make_shared<BrokenPoll>();
}

Routine Catches(Steps& steps) {
    try {
        // The exception surfaces at the co_await inside the routine, so an ordinary try block
        // there can catch it and the routine goes on.
        co_await Until{[]() -> bool { throw std::runtime_error("caught"); }};
    } catch (const std::exception& e) {
        steps.push_back(std::string("caught ") + e.what());
    }
    int tests = 0;
    try {
        co_await UntilThatThrows(tests);  // a child's failure is seen as false, not rethrown
    } catch (...) {
        steps.push_back("never");
    }
    steps.push_back("went on");
}

TEST_F(Nested, AWaitConditionThatThrowsFailsItsRoutineNotTheFrame) {
    LogCapture log;
    Steps steps;
    int tests = 0;
    auto handle = host->StartRoutine(Parent(steps, UntilThatThrows(tests)));
    // The throw must end only the routine that waits; if it escaped from the pass instead, it
    // would come out of this call and fail the test.
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(steps, (Steps{"parent starts @0", "parent sees failure @2"}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"predicate broke"});

    handle = host->StartRoutine(PollThatThrows());
    EXPECT_TRUE(StepUntilDone(handle));
    EXPECT_TRUE(log.Contains("poll broke"));

    steps.clear();
    handle = host->StartRoutine(Catches(steps));
    EXPECT_TRUE(StepUntilDone(handle));
    // The first "caught" is written by the handler and the second is the exception's own text. No
    // "never" follows, because the failing child threw nothing into the second try block.
    EXPECT_EQ(steps, (Steps{"caught caught", "went on"}));
}

}  // namespace
}  // namespace engine::test
