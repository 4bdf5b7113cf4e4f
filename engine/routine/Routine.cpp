// SPDX-License-Identifier: MIT
#include "engine/routine/Routine.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameClock.h"

namespace engine {

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    waiting = h;
    auto& p = h.promise();
    p.wait = wait;
    p.predicate = std::move(predicate);
    p.mark = Time::frameCount();
    auto* scheduler = RoutineScheduler::Current();
    switch (wait) {
        case Wait::Seconds:
            p.target = Time::timeAsDouble() + amount;
            break;
        case Wait::Realtime:
            p.target = Time::realtimeSinceStartup() + amount;
            break;
        case Wait::FixedStep:
            p.mark = scheduler ? scheduler->fixedPasses() : 0;
            break;
        case Wait::EndOfFrame:
            p.mark = scheduler ? scheduler->endOfFramePasses() : 0;
            break;
        case Wait::Routine:
            p.awaited = awaited;
            break;
        default:
            break;
    }
}

void Routine::WaitAwaiter::await_resume() {
    if (waiting && waiting.promise().waitError)
        std::rethrow_exception(std::exchange(waiting.promise().waitError, {}));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle h) {
    // A routine that has already ended (or never ran) is no wait at all; one that ends later lets the
    // waiter go on in the same pass (RoutineScheduler::WakeWaiters).
    auto* scheduler = RoutineScheduler::Current();
    if (!scheduler || !scheduler->IsRunning(h)) return {Wait::Until, 0, [] { return true; }};
    WaitAwaiter awaiter{Wait::Routine};
    awaiter.awaited = h.id;
    return awaiter;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    auto& c = child.promise();
    c.parent = &p;
    c.task = p.task;
    p.child = &c;
    p.wait = Wait::Child;
    // The child's first step runs now; when it ends there, the parent goes on without a wait.
    child.resume();
    if (!c.done) return true;
    p.wait = Wait::None;
    return false;
}

RoutineResult Routine::ChildAwaiter::await_resume() const noexcept {
    if (!child) return {};
    return {child.promise().error, true};
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    if (p.error && p.error != p.childError) Debug::LogException(p.error);
    if (p.parent) {
        if (p.error) p.parent->childError = p.error;
        p.parent->child = nullptr;
        p.parent->wait = Wait::ChildDone;
        p.parent->mark = Time::frameCount();
    } else if (p.task) {
        p.task->finished = true;
    }
}

}  // namespace engine
