// SPDX-License-Identifier: MIT
#include "engine/routine/MainThreadDispatcher.h"

#include <atomic>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Hands work from any thread to the one that calls Drain, through a queue guarded by a mutex. The
// newest dispatcher is the current one and remembers its predecessor.
std::atomic<MainThreadDispatcher*> g_current{nullptr};
}

MainThreadDispatcher* MainThreadDispatcher::Current() {
    return g_current.load();
}

MainThreadDispatcher::MainThreadDispatcher() : previous_(g_current.load()) {
    g_current = this;
}

MainThreadDispatcher::~MainThreadDispatcher() {
    MainThreadDispatcher* self = this;
    // Puts the predecessor back only if this dispatcher is still current, so a later one is not
    // displaced.
    g_current.compare_exchange_strong(self, previous_);
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    posted_.notify_all();
}

void MainThreadDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue under the lock but runs the work outside it, so work may call
        // Post without deadlock.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException("unknown exception in a main-thread continuation");
        }
    }
}

void MainThreadDispatcher::Discard() {
    // Declared outside the lock's scope, so the dropped functions are destroyed after it is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
}

bool MainThreadDispatcher::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

bool MainThreadDispatcher::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

}  // namespace engine
