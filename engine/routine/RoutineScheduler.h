// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

struct RoutineTask {
    Routine::Handle root;
    std::shared_ptr<LifeToken> host;  // none for routines without a host
    const void* hostKey = nullptr;
    std::uint64_t id = 0;
    bool finished = false;
    bool stopped = false;
};

// Runs started routines: resumes each one's innermost routine when its wait is over. A nested routine that
// ends hands control back to its parent at once, and a routine that ends lets those awaiting its handle go
// on in the same pass: only waits take frames.
class RoutineScheduler {
  public:
    enum class Pass { Update, Fixed, EndOfFrame };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current();

    // Starts a routine and runs its first step at once. The host (optional) bounds its life.
    RoutineHandle Start(Routine routine, const Object* host = nullptr);
    void Stop(RoutineHandle handle);
    void StopAll(const Object* host);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int runningCount() const;

    void RunPass(Pass pass);

    std::int64_t fixedPasses() const { return fixedPasses_; }
    std::int64_t endOfFramePasses() const { return endOfFramePasses_; }

  private:
    bool Ready(Routine::promise_type& leaf, Pass pass) const;
    bool Due(const Routine::promise_type& leaf, Pass pass) const;
    void Resume(RoutineTask& task, Routine::promise_type& leaf);
    void Kill(RoutineTask& task);
    // Resumes the routines that await the handles of routines that have ended.
    void WakeWaiters();
    void Reap();

    // In start order, so in order of id.
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    std::vector<RoutineTask*> running_;
    std::deque<std::uint64_t> ended_;
    bool waking_ = false;
    std::int64_t fixedPasses_ = 0;
    std::int64_t endOfFramePasses_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

}  // namespace engine
