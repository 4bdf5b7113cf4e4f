// SPDX-License-Identifier: MIT
#include "content/network/RestHandler.h"

#include <algorithm>

#include "content/network/NetworkHandler.h"

namespace content {
namespace {

void Erase(RestHandler::WorkerList& list, const RestWorkerBase* worker) {
    std::erase_if(list, [worker](const std::shared_ptr<RestWorkerBase>& w) { return w.get() == worker; });
}

// Takes the worker out of a list when the routine that put it there ends or is stopped.
struct ListGuard {
    RestHandler::WorkerList* list;
    const RestWorkerBase* worker;
    ~ListGuard() {
        if (list) Erase(*list, worker);
    }
};

}  // namespace

RestHandler::RestHandler(int maxWorkers) : state_(std::make_shared<State>(State{maxWorkers, {}, {}, {}})) {}

void RestHandler::StartWaiting(const std::shared_ptr<State>& state) {
    // A send that ends at once (a package from the cache) frees its slot inside this loop, which then
    // hands it on: no recursion through the ends of sends.
    if (state->starting) return;
    state->starting = true;
    while (static_cast<int>(state->active.size()) < state->maxActive && !state->queue.empty()) {
        auto worker = state->queue.front();
        state->queue.erase(state->queue.begin());
        const engine::RoutineHandle sending = NetworkHandler::StartHosted(SendWorker(state, worker));
        state->started[worker.get()] = sending;
        // Without a runtime to host it, the worker's own routine sends it (see QueueWorker).
        if (!sending) break;
    }
    state->starting = false;
}

engine::Routine RestHandler::QueueWorker(std::shared_ptr<RestWorkerBase> worker) {
    auto state = state_;
    state->queue.push_back(worker);
    struct Waiting {
        std::shared_ptr<State> state;
        const RestWorkerBase* worker;
        ~Waiting() {
            Erase(state->queue, worker);
            state->started.erase(worker);
        }
    } waiting{state, worker.get()};
    worker->SendProgressUpdates();
    std::stable_sort(state->queue.begin(), state->queue.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    StartWaiting(state);
    // Given a slot by the call above, or by the worker that frees one; looked for once a frame.
    while (!state->started.count(worker.get())) co_await engine::NextFrame{};
    const engine::RoutineHandle sending = state->started[worker.get()];
    state->started.erase(worker.get());
    if (sending) {
        co_await sending;
    } else {
        co_await SendWorker(state, worker);
    }
}

engine::Routine RestHandler::SendWorker(std::shared_ptr<RestWorkerBase> worker) {
    return SendWorker(state_, std::move(worker));
}

engine::Routine RestHandler::SendWorker(std::shared_ptr<State> state,
                                        std::shared_ptr<RestWorkerBase> worker) {
    state->active.push_back(worker);
    ListGuard active{&state->active, worker.get()};
    co_await worker->Send();
    worker->Handle();
    Erase(state->active, worker.get());
    active.list = nullptr;
    worker->Clear();
    StartWaiting(state);
}

void RestHandler::StopAllWorkers() {
    for (auto list : {state_->queue, state_->active}) {
        for (auto& worker : list) worker->Cancel();
    }
}

}  // namespace content
