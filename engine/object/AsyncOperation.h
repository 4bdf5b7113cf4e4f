// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Something long-running that a routine can wait on; completed on the main thread.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    float progress() const { return done_ ? 1.f : progress_; }

    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
        } else {
            completed_.push_back(std::move(callback));
        }
    }

    void SetProgress(float p) { progress_ = p; }
    void Complete() { Finish(false, {}); }
    void Fail(std::string error) { Finish(true, std::move(error)); }

  private:
    void Finish(bool failed, std::string error) {
        if (done_) return;
        done_ = true;
        failed_ = failed;
        error_ = std::move(error);
        auto callbacks = std::move(completed_);
        // Completion runs inside the frame (scene loads, worker continuations): one failing callback
        // must neither escape it nor keep the others from hearing.
        for (auto& cb : callbacks) {
            try {
                cb();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
    std::string error_;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
