// SPDX-License-Identifier: MIT
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <unordered_set>

#include "engine/time/FrameClock.h"

namespace engine {
namespace {
// Keeps started routines in a list sorted by id and, in each pass, resumes the innermost coroutine
// of those whose wait is due. A step may itself start or stop routines, so running_ holds the
// tasks in mid-step, and their frames are destroyed only after the step returns. Ids of ended
// tasks gather in ended_, from which WakeWaiters resumes the routines awaiting them, and Reap then
// drops tasks that have no frame left.
constexpr double kTimeEpsilon = 1e-6;
RoutineScheduler* g_current = nullptr;

// Needs a task whose root is not null. Child links are set when a nested routine is awaited and
// cleared by FinalAwaiter when it ends, so the walk stops at the innermost unfinished coroutine.
Routine::promise_type& Leaf(RoutineTask& task) {
    auto* p = &task.root.promise();
    while (p->child) p = p->child;
    return *p;
}
}  // namespace

RoutineScheduler::RoutineScheduler() : previous_(g_current) {
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (g_current == this) g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() {
    return g_current;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* host) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->root = h;
    task->id = nextId_++;
    if (host) {
        task->host = host->lifeToken();
        // The token tells whether the host still lives; this address is only compared, in StopAll,
        // and not dereferenced.
        task->hostKey = host;
    }
    h.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw, h.promise());
    return {raw->id};
}

void RoutineScheduler::Resume(RoutineTask& task, Routine::promise_type& leaf) {
    running_.push_back(&task);
    Routine::promise_type* next = &leaf;
    for (;;) {
        // Due never reports Wait::None as ready, so a pass run from inside this step cannot resume
        // the same coroutine again.
        next->wait = Routine::Wait::None;
        Routine::Handle::from_promise(*next).resume();
        if (task.finished || task.stopped || (task.host && !task.host->object)) break;
        // A nested routine that ended in this step leaves its parent ready: it goes on now.
        next = &Leaf(task);
        if (next->wait != Routine::Wait::ChildDone) break;
    }
    running_.pop_back();
    if (task.finished || task.stopped) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    // Resume calls Kill again for a task stopped in mid-step; the flag keeps its id from being
    // queued twice.
    if (!task.stopped) ended_.push_back(task.id);
    task.stopped = true;
    // A task on the running stack is mid-step; it is destroyed when its step returns.
    if (std::find(running_.begin(), running_.end(), &task) != running_.end()) return;
    if (task.root) {
        // Emptied before the destroy, which also frees nested frames through ChildAwaiter and may
        // run destructors that come back here.
        auto root = std::exchange(task.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id) {
            if (!task->finished) Kill(*task);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Object* host) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.hostKey == host && !task.finished) Kill(task);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < tasks_.size(); ++i) Kill(*tasks_[i]);
    // When a routine calls this, its task must outlive the running step, so the list is left for a
    // later Reap.
    if (running_.empty()) {
        tasks_.clear();
        ended_.clear();
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // The search relies on ids only growing and on erasure keeping their order. Id 0 of an empty
    // handle matches no task, since ids start at 1.
    const auto it = std::lower_bound(tasks_.begin(), tasks_.end(), handle.id,
                                     [](const auto& task, std::uint64_t id) { return task->id < id; });
    return it != tasks_.end() && (*it)->id == handle.id && !(*it)->finished && !(*it)->stopped;
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(),
                                          [](const auto& t) { return !t->finished && !t->stopped; }));
}

bool RoutineScheduler::Ready(Routine::promise_type& leaf, Pass pass) const {
    try {
        return Due(leaf, pass);
    } catch (...) {
        // Resumed at once so that the exception surfaces in the routine that waited.
        leaf.waitError = std::current_exception();
        return true;
    }
}

bool RoutineScheduler::Due(const Routine::promise_type& leaf, Pass pass) const {
    using W = Routine::Wait;
    const std::int64_t frame = Time::frameCount();
    switch (leaf.wait) {
        case W::FixedStep:
            // The mark is the pass count at the co_await. Awaited during pass 4 it is 4, and since
            // RunPass counts up before its walk, pass 5 is the first that resumes it.
            return pass == Pass::Fixed && fixedPasses_ > leaf.mark;
        case W::EndOfFrame:
            return pass == Pass::EndOfFrame && endOfFramePasses_ > leaf.mark;
        case W::None:
        case W::Child:
            return false;
        case W::Routine:
            return !IsRunning({leaf.awaited});
        default:
            break;
    }
    // NextFrame awaited in frame 10 resumes in the Update pass of frame 11; even Seconds{0} takes
    // a frame.
    if (pass != Pass::Update || frame <= leaf.mark) return false;
    switch (leaf.wait) {
        case W::NextFrame:
        case W::ChildDone:
            return true;
        case W::Seconds:
            // Tolerates rounding: a target of 1.0 counts as reached at 0.9999995.
            return Time::timeAsDouble() + kTimeEpsilon >= leaf.target;
        case W::Realtime:
            return Time::realtimeSinceStartup() + kTimeEpsilon >= leaf.target;
        case W::Until:
        case W::Poll:
            return leaf.predicate && leaf.predicate();
        default:
            return false;
    }
}

void RoutineScheduler::RunPass(Pass pass) {
    if (pass == Pass::Fixed) ++fixedPasses_;
    if (pass == Pass::EndOfFrame) ++endOfFramePasses_;
    // Routines started during the pass are appended and visited too; their waits hold them until later.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.stopped || !task.root) continue;
        if (task.host && !task.host->object) {
            Kill(task);
            continue;
        }
        auto& leaf = Leaf(task);
        if (!Ready(leaf, pass)) continue;
        Resume(task, leaf);
        WakeWaiters();
    }
    // The kill of a task whose host is gone skips the call in the loop, so its waiters are woken
    // here.
    WakeWaiters();
    Reap();
}

void RoutineScheduler::WakeWaiters() {
    if (waking_ || !running_.empty()) return;
    waking_ = true;
    // One walk over the routines per round, however many ended; waiters that end in turn make the next.
    while (!ended_.empty()) {
        const std::unordered_set<std::uint64_t> ended(ended_.begin(), ended_.end());
        ended_.clear();
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            RoutineTask& task = *tasks_[i];
            if (task.finished || task.stopped || !task.root || (task.host && !task.host->object)) continue;
            auto& leaf = Leaf(task);
            if (leaf.wait == Routine::Wait::Routine && ended.count(leaf.awaited)) Resume(task, leaf);
        }
    }
    waking_ = false;
}

void RoutineScheduler::Reap() {
    if (!running_.empty()) return;
    std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

}  // namespace engine
