// SPDX-License-Identifier: MIT
#include "engine/routine/Runtime.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Runs the engine frame by frame: Step takes the clock, world, dispatcher, hooks and routine
// passes through one fixed order, and the other stepping methods repeat it until a count, a time,
// a condition or Quit ends them. Construction makes a runtime and its clock current, destruction
// brings back the previous ones, and Shutdown, which takes effect once, turns later steps into
// no-ops.
Runtime* g_current = nullptr;
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : previous_(g_current), clock_(options.clock), workers_(options.workerThreads) {
    g_current = this;
    Time::SetClock(&clock_);
    Debug::MarkMainThread();
}

// Shuts down while this runtime is still current, so code run by the teardown can reach it through
// Current(). The members then go in reverse order of declaration: workers_ joins its threads
// before dispatcher_, to which queued work may still post, is destroyed.
Runtime::~Runtime() {
    Shutdown();
    if (Time::clock() == &clock_) Time::SetClock(previous_ ? &previous_->clock_ : nullptr);
    if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks: a hook removed during the pass must not run (its owner may be gone),
    // and each runs from a copy so that removing itself does not destroy it mid-call.
    std::vector<int> due;
    for (const auto& h : hooks_) {
        if (h.phase == phase) due.push_back(h.id);
    }
    // A hook added during the pass is not in due, so it first runs the next time its phase comes.
    for (int id : due) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto run = it->run;
        try {
            run();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void Runtime::Step() {
    // After shutdown a frame would deliver worker results to deleted objects.
    if (shutDown_) return;
    clock_.BeginFrame();
    world_.RunSceneOperations();
    dispatcher_.Drain();
    RunHooks(FramePhase::BeforeUpdate);
    world_.RunStarts();
    while (clock_.FixedStepDue()) {
        clock_.ConsumeFixedStep();
        clock_.SetInFixedStep(true);
        world_.RunFixedUpdate();
        scheduler_.RunPass(RoutineScheduler::Pass::Fixed);
        clock_.SetInFixedStep(false);
    }
    world_.RunUpdate();
    scheduler_.RunPass(RoutineScheduler::Pass::Update);
    world_.RunStarts();
    world_.RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    scheduler_.RunPass(RoutineScheduler::Pass::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);
    world_.FlushDestroyed();
    if (pacingWork_.empty()) {
        clock_.EndFrame();
        return;
    }
    clock_.EndFrame([this](std::chrono::milliseconds timeout) {
        // A copy: the work may remove itself.
        const auto work = pacingWork_;
        bool more = false;
        // The wait call stands first because the other order would skip the remaining entries as
        // soon as one had more to do.
        for (const auto& w : work) more = w.wait(timeout) || more;
        return more;
    });
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    // The slack keeps rounding from adding a frame: 0.5 s from 2.0 gives an end of 2.499999.
    const double end = clock_.unscaledTime() + seconds - 1e-6;
    while (clock_.unscaledTime() < end && !quitRequested_) Step();
}

void Runtime::WaitForPendingWork() {
    if (!dispatcher_.empty()) return;
    bool pending = workers_.pending() > 0;
    for (auto& waiter : idleWaiters_) pending = waiter.wait(std::chrono::milliseconds(0)) || pending;
    if (!pending) return;
    if (workers_.pending() > 0) {
        dispatcher_.WaitForWork(std::chrono::milliseconds(5));
    } else {
        // Each waiter gets its own 5 ms timeout, so two of them may take 10 ms together.
        for (auto& waiter : idleWaiters_) waiter.wait(std::chrono::milliseconds(5));
    }
}

bool Runtime::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // Tested once before the first frame and once after each, so a counting condition counts frames.
    if (done()) return true;
    // With maxFrames 3 and a condition that stays false, three frames run and done() is tested
    // four times.
    for (int i = 0; i < maxFrames && !quitRequested_; ++i) {
        Step();
        if (done()) return true;
        WaitForPendingWork();
    }
    return false;
}

int Runtime::Run() {
    while (!quitRequested_) Step();
    Shutdown();
    return exitCode_;
}

void Runtime::Quit(int exitCode) {
    // The current frame still completes; the stepping loops look at this flag between frames.
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set first, so that a quit handler calling Shutdown again returns at once.
    shutDown_ = true;
    world_.BroadcastApplicationQuit();
    world_.DestroyAll();
    scheduler_.StopEverything();
    // Continuations of work still in flight would find nothing to land on: their objects are gone.
    dispatcher_.Discard();
    // Step no longer advances the clock, so StepSeconds would loop forever without this.
    quitRequested_ = true;
}

void Runtime::SetPaused(bool paused) {
    world_.BroadcastApplicationPause(paused);
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Ids come from the counter that hooks use too, so an id is unique across the three lists, and
// removing it from the wrong one does nothing.
int Runtime::Add(std::vector<IdleWaiter>& list, std::function<bool(std::chrono::milliseconds)> wait) {
    const int id = nextHookId_++;
    list.push_back({id, std::move(wait)});
    return id;
}

void Runtime::Remove(std::vector<IdleWaiter>& list, int id) {
    std::erase_if(list, [id](const IdleWaiter& w) { return w.id == id; });
}

int Runtime::AddIdleWaiter(std::function<bool(std::chrono::milliseconds)> waiter) {
    return Add(idleWaiters_, std::move(waiter));
}

void Runtime::RemoveIdleWaiter(int id) {
    Remove(idleWaiters_, id);
}

int Runtime::AddPacingWork(std::function<bool(std::chrono::milliseconds)> work) {
    return Add(pacingWork_, std::move(work));
}

void Runtime::RemovePacingWork(int id) {
    Remove(pacingWork_, id);
}

RoutineHandle Runtime::StartRoutine(Routine routine) {
    return scheduler_.Start(std::move(routine));
}

}  // namespace engine
