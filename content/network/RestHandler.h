// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "content/network/RestWorkerBase.h"
#include "engine/routine/Routine.h"

namespace content {

// The content manager's request queue: workers wait highest priority first (in queue order among equals)
// and at most maxActiveWorkers send at once. Sending runs on the reachability object. A slot that frees
// goes to the first waiting worker at once, in the frame it frees, rather than when that worker's routine
// next looks.
class RestHandler {
  public:
    using WorkerList = std::vector<std::shared_ptr<RestWorkerBase>>;

    explicit RestHandler(int maxWorkers);

    // Ends once the worker has sent and its callback has run. A worker whose waiting routine is stopped
    // leaves the queue, so that it cannot hold up the workers behind it.
    engine::Routine QueueWorker(std::shared_ptr<RestWorkerBase> worker);
    engine::Routine SendWorker(std::shared_ptr<RestWorkerBase> worker);
    // Cancels every queued worker, then every active one.
    void StopAllWorkers();

    int maxActiveWorkers() const { return state_->maxActive; }
    const WorkerList& workersQueue() const { return state_->queue; }
    const WorkerList& workersActive() const { return state_->active; }

  private:
    // Shared with the running routines, which may outlive the handler.
    struct State {
        int maxActive;
        WorkerList queue;
        WorkerList active;
        // Workers given a slot whose waiting routine has not yet taken up their sending routine.
        std::map<const RestWorkerBase*, engine::RoutineHandle> started;
        bool starting = false;
    };
    static engine::Routine SendWorker(std::shared_ptr<State> state, std::shared_ptr<RestWorkerBase> worker);
    // Gives the free slots to the first waiting workers.
    static void StartWaiting(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace content
