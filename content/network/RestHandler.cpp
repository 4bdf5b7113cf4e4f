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

RestHandler::RestHandler(int maxWorkers) : state_(std::make_shared<State>(State{maxWorkers, {}, {}})) {}

engine::Routine RestHandler::QueueWorker(std::shared_ptr<RestWorkerBase> worker) {
    auto state = state_;
    state->queue.push_back(worker);
    ListGuard queued{&state->queue, worker.get()};
    worker->SendProgressUpdates();
    std::stable_sort(state->queue.begin(), state->queue.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    while (static_cast<int>(state->active.size()) >= state->maxActive || state->queue.front() != worker) {
        co_await engine::NextFrame{};
    }
    state->queue.erase(state->queue.begin());
    queued.list = nullptr;
    engine::RoutineHandle sending = NetworkHandler::StartHosted(SendWorker(state, worker));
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
}

void RestHandler::StopAllWorkers() {
    for (auto list : {state_->queue, state_->active}) {
        for (auto& worker : list) worker->Cancel();
    }
}

}  // namespace content
