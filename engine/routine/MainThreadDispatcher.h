// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Continuations posted from any thread, run on the main thread at the start of the next frame.
class MainThreadDispatcher {
  public:
    static MainThreadDispatcher* Current();

    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    // Drops what is queued unrun (at shutdown, when nothing is left for it to land on).
    void Discard();
    bool empty() const;
    // Blocks until something is posted or the timeout passes; true when work is waiting.
    bool WaitForWork(std::chrono::milliseconds timeout);

  private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    MainThreadDispatcher* previous_;
};

}  // namespace engine
