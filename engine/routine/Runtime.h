// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/World.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WorkerPool.h"
#include "engine/time/FrameClock.h"

namespace engine {

// Where a frame hook runs within a frame.
enum class FramePhase {
    BeforeUpdate,     // input, network stepping
    AfterLateUpdate,  // layout, drawing
    EndOfFrame,       // after end-of-frame routines
};

// The frame loop: owns the world, the clock, the routine scheduler, the dispatcher and the workers.
// One frame: scene loads, worker continuations, BeforeUpdate hooks, Start, fixed steps (FixedUpdate, then
// fixed-step routines), Update, routines, LateUpdate, AfterLateUpdate hooks, end-of-frame routines,
// EndOfFrame hooks, deferred destroys.
class Runtime {
  public:
    struct Options {
        FrameClock::Mode clock = FrameClock::Mode::Virtual;
        int workerThreads = 2;
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    World& world() { return world_; }
    FrameClock& clock() { return clock_; }
    RoutineScheduler& routines() { return scheduler_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }

    void Step();
    void StepFrames(int frames);
    // Steps until the unscaled clock has advanced by the given seconds (a time scale of 0 cannot stall it).
    void StepSeconds(double seconds);
    // Steps until done() holds, at most maxFrames; between frames it blocks on pending worker results
    // and I/O (never a plain sleep). True when done() held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

    // Runs frames until Quit; then OnApplicationQuit and the teardown. Returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    // OnApplicationQuit, then every object destroyed; worker results not yet delivered are dropped and no
    // further frame runs. Run does it; tests may call it.
    void Shutdown();

    void SetPaused(bool paused);

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);
    // Something outside the frame loop (a network client) that StepUntil may block on: waits up to the
    // timeout for progress and says whether it still has anything pending.
    int AddIdleWaiter(std::function<bool(std::chrono::milliseconds)> waiter);
    void RemoveIdleWaiter(int id);
    // Work done while a paced frame waits out its budget (the network moving its transfers along, so that
    // an answer that arrives meanwhile is there for the next frame): waits up to the timeout for work, does
    // it, and says whether more may come.
    int AddPacingWork(std::function<bool(std::chrono::milliseconds)> work);
    void RemovePacingWork(int id);

    // A routine with no host object; it runs until it ends or is stopped.
    RoutineHandle StartRoutine(Routine routine);

  private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    struct IdleWaiter {
        int id;
        std::function<bool(std::chrono::milliseconds)> wait;
    };

    void RunHooks(FramePhase phase);
    int Add(std::vector<IdleWaiter>& list, std::function<bool(std::chrono::milliseconds)> wait);
    static void Remove(std::vector<IdleWaiter>& list, int id);
    void WaitForPendingWork();

    Runtime* previous_;
    FrameClock clock_;
    World world_;
    RoutineScheduler scheduler_;
    MainThreadDispatcher dispatcher_;
    WorkerPool workers_;
    std::vector<Hook> hooks_;
    std::vector<IdleWaiter> idleWaiters_;
    std::vector<IdleWaiter> pacingWork_;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
