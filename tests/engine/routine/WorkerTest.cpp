// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/log/LogCapture.h"
#include "engine/routine/WorkerPool.h"
#include "engine/time/FrameClock.h"
#include "tests/engine/routine/RoutineTestSupport.h"

namespace engine::test {
namespace {

// Checks how work goes to pool threads and comes back. RunOnWorker runs a function on another
// thread, and its outcome returns through the runtime's dispatcher, which is drained at the start
// of a frame; with a runtime, a task is therefore done only after the main thread has stepped.
// Step lists are touched on the main thread alone, while the values that workers write are atomic.
class Workers : public RoutineFixture {};

// Reads the frame when called, so call it inside the continuation and not when posting.
std::string AtFrameText(const std::string& what) {
    return what + " @" + std::to_string(Time::frameCount());
}

TEST_F(Workers, ResultIsDeliveredOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere{false};
    auto task = RunOnWorker([&] {
        ranElsewhere = std::this_thread::get_id() != mainThread;
        return 6 * 7;
    });
    bool completedOnMain = false;
    // Adding the callback after submission cannot miss the result, which is delivered by this
    // thread's own stepping. For the same reason the flag can be a plain bool.
    task->OnCompleted([&] { completedOnMain = std::this_thread::get_id() == mainThread; });
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }, 1000));
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(completedOnMain);
    EXPECT_FALSE(task->failed());
    EXPECT_EQ(task->result(), 42);
}

TEST_F(Workers, StepUntilBlocksOnAPendingResultInsteadOfRacingTheClock) {
    std::atomic<bool> release{false};
    auto task = RunOnWorker([&] {
        release.wait(false);
        return std::string("made");
    });
    runtime.AddHook(FramePhase::BeforeUpdate, [&] {
        if (Time::frameCount() == 3) {
            // Set before notifying: a woken worker checks the value again and would go back to
            // sleep on false.
            release = true;
            release.notify_all();
        }
    });
    // Without blocking on the pending worker, StepUntil could use up its 1000 frames before the
    // string arrives.
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone(); }, 1000));
    EXPECT_EQ(task->result(), "made");
    // Continuations land at the start of a frame; the one after the release, or very soon after.
    EXPECT_GE(Time::frameCount(), 4);
    EXPECT_LE(Time::frameCount(), 50);
}

TEST_F(Workers, AThrowingTaskFailsWithItsMessage) {
    // The return type is spelled out because a body that only throws would deduce void.
    auto task = RunOnWorker([]() -> int { throw std::runtime_error("no cards"); });
    auto silent = RunOnWorker([]() -> int { throw 3; });
    ASSERT_TRUE(runtime.StepUntil([&] { return task->IsDone() && silent->IsDone(); }, 1000));
    EXPECT_TRUE(task->failed());
    EXPECT_EQ(task->error(), "no cards");
    EXPECT_EQ(silent->error(), "unknown exception");
}

Routine AwaitsWork(std::shared_ptr<WorkerTask<int>> task, Steps& steps) {
    co_await task;
    steps.push_back("got " + std::to_string(task->result()));
}

TEST_F(Workers, ARoutineAwaitsAWorkerTask) {
    Steps steps;
    std::atomic<int> done{0};
    auto voidTask = RunOnWorker([&] { ++done; });
    auto handle = host->StartRoutine(AwaitsWork(RunOnWorker([] { return 5; }), steps));
    ASSERT_TRUE(StepUntilDone(handle));
    // The lambda refers to done, so the test must not return before this task has run.
    ASSERT_TRUE(runtime.StepUntil([&] { return voidTask->IsDone(); }, 1000));
    EXPECT_EQ(steps, Steps{"got 5"});
    EXPECT_EQ(done.load(), 1);
    EXPECT_FALSE(voidTask->failed());
}

// A plain TEST has no fixture and so no runtime; the task fails inside RunOnWorker, with nothing
// to wait for.
TEST(WorkersWithoutRuntime, FailAtOnce) {
    auto task = RunOnWorker([] { return 1; });
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(task->error(), "no worker pool");
}

TEST_F(Workers, DispatcherRunsPostsInOrderAtTheNextFrameAndLaterPostsAfterThat) {
    Steps steps;
    auto& dispatcher = runtime.dispatcher();
    std::thread poster([&] {
        dispatcher.Post([&] { steps.push_back(AtFrameText("first")); });
        dispatcher.Post([&] {
            steps.push_back(AtFrameText("second"));
            // Posted during the drain of frame 1, it goes to frame 2; otherwise a continuation
            // that keeps posting could hold a frame forever.
            runtime.dispatcher().Post([&] { steps.push_back(AtFrameText("posted while draining")); });
        });
    });
    poster.join();
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(dispatcher.empty());
    runtime.StepFrames(2);
    EXPECT_EQ(steps, (Steps{"first @1", "second @1", "posted while draining @2"}));
    EXPECT_TRUE(dispatcher.empty());
}

TEST_F(Workers, AThrowingContinuationIsLogged) {
    LogCapture log;
    runtime.dispatcher().Post([] { throw std::runtime_error("late"); });
    runtime.dispatcher().Post([] { throw 1; });
    runtime.Step();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"late", "unknown exception in a main-thread continuation"}));
}

TEST_F(Workers, ManyTasksFromManyThreadsAllArrive) {
    std::vector<std::shared_ptr<WorkerTask<int>>> tasks;
    // i is captured by value, since a worker may run after the loop has moved on. Results are
    // compared by index, so tasks may finish in any order: tasks[7] gives 14.
    for (int i = 0; i < 200; ++i) tasks.push_back(RunOnWorker([i] { return i * 2; }));
    ASSERT_TRUE(runtime.StepUntil(
        [&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t->IsDone(); }); }, 5000));
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tasks[i]->result(), i * 2);
}

TEST_F(Workers, AThrowingBareSubmissionIsLogged) {
    LogCapture log;
    WorkerPool::Current()->Submit([] { throw std::runtime_error("bare work broke"); });
    // A bare submission returns no task to ask, so the pool's pending count tells when it has
    // ended.
    ASSERT_TRUE(runtime.StepUntil([] { return WorkerPool::Current()->pending() == 0; }, 1000));
    EXPECT_TRUE(log.Contains("bare work broke"));
}

struct Listener : MonoBehaviour {
    int heard = 0;
};

TEST_F(Workers, ResultsArrivingDuringShutdownAreDroppedNotDeliveredToDeadObjects) {
    auto& listener = GameObject::Create("listener")->AddComponent<Listener>();
    auto task = RunOnWorker([] { return 1; });
    task->OnCompleted([&listener] { ++listener.heard; });
    ASSERT_TRUE(runtime.dispatcher().WaitForWork(std::chrono::seconds(30)));  // posted, not yet delivered
    runtime.Shutdown();
    // The callback refers to the listener, which Shutdown has destroyed, so heard can't be read
    // any more; the task staying undone is what shows that the result was dropped.
    EXPECT_FALSE(task->IsDone());
    runtime.StepFrames(2);  // a shut-down runtime runs no more frames
    EXPECT_FALSE(task->IsDone());
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace engine::test
