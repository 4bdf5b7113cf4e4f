// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <thread>

namespace contentserve {

// One bandwidth shared by every answer: each chunk takes the next free slot of the line.
class Throttle {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Throttle(int kbps) : bytesPerSecond_(kbps * 1000.0 / 8.0) {}
    // How much to send at a time: a fiftieth of a second's worth, within sensible bounds.
    std::size_t chunk() const {
        return static_cast<std::size_t>(std::clamp(bytesPerSecond_ / 50.0, 256.0, 65536.0));
    }
    // Waits until `bytes` may go out.
    void Take(std::size_t bytes) {
        Clock::time_point start;
        {
            std::lock_guard lock(mutex_);
            const auto now = Clock::now();
            start = std::max(now, nextFree_);
            nextFree_ = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                    static_cast<double>(bytes) / bytesPerSecond_));
        }
        std::this_thread::sleep_until(start);
    }

  private:
    double bytesPerSecond_;
    std::mutex mutex_;
    Clock::time_point nextFree_ = Clock::now();
};

}  // namespace contentserve
