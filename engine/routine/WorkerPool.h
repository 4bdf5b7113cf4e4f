// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/object/AsyncOperation.h"
#include "engine/routine/MainThreadDispatcher.h"

namespace engine {

// A small fixed pool of worker threads. Work must not touch objects of the main thread.
class WorkerPool {
  public:
    explicit WorkerPool(int threads = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static WorkerPool* Current();

    void Submit(std::function<void()> work);
    // Work queued or running.
    int pending() const { return pending_.load(); }

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    std::atomic<int> pending_{0};
    bool stopping_ = false;
    WorkerPool* previous_;
};

// A worker task's result, delivered on the main thread; routines await it.
template <class T>
class WorkerTask : public AsyncOperation {
  public:
    const T& result() const { return *result_; }
    void SetResult(T value) { result_ = std::move(value); }

  private:
    std::optional<T> result_;
};

template <>
class WorkerTask<void> : public AsyncOperation {};

// Runs the function on the pool; the task completes (or fails with the exception's text) on the main thread.
template <class F, class R = std::invoke_result_t<F>>
std::shared_ptr<WorkerTask<R>> RunOnWorker(F function) {
    auto task = std::make_shared<WorkerTask<R>>();
    WorkerPool* pool = WorkerPool::Current();
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Current();
    if (!pool || !dispatcher) {
        task->Fail("no worker pool");
        return task;
    }
    pool->Submit([task, dispatcher, function = std::move(function)]() mutable {
        std::string error;
        bool failed = false;
        std::optional<std::conditional_t<std::is_void_v<R>, int, R>> value;
        try {
            if constexpr (std::is_void_v<R>) {
                function();
            } else {
                value = function();
            }
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        } catch (...) {
            failed = true;
            error = "unknown exception";
        }
        dispatcher->Post([task, failed, error = std::move(error), value = std::move(value)]() mutable {
            if (failed) {
                task->Fail(error);
                return;
            }
            if constexpr (!std::is_void_v<R>) task->SetResult(std::move(*value));
            task->Complete();
        });
    });
    return task;
}

}  // namespace engine
