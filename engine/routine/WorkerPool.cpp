// SPDX-License-Identifier: MIT
#include "engine/routine/WorkerPool.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<WorkerPool*> g_current{nullptr};
}

WorkerPool* WorkerPool::Current() {
    return g_current.load();
}

WorkerPool::WorkerPool(int threads) : previous_(g_current.load()) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
    g_current = this;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    WorkerPool* self = this;
    g_current.compare_exchange_strong(self, previous_);
}

void WorkerPool::Submit(std::function<void()> work) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Queued work still runs on shutdown so that no waiter is left hanging mid-task.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
            // RunOnWorker catches its own; a bare submission has nobody to tell but the log.
            Debug::LogException(std::current_exception());
        }
        --pending_;
    }
}

}  // namespace engine
