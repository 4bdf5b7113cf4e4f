// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <opencv2/core.hpp>

namespace scanner {

enum class DetectionThreadState { WaitingForImage = 0, Processing = 1 };

// One camera frame for the scan worker.
struct SlotFrame {
    cv::Mat pixels;  // RGBA, bottom row first
    int counterRotation = 0;
};

// The hand-off between the main thread, which copies camera pixels, and the scan worker. Pixels, their
// size and the counter-rotation travel together, so the worker never pairs a frame with another frame's
// size; the worker waits without polling, and the wait ends when the scanner stops.
class FrameSlot {
  public:
    DetectionThreadState threadState() const;
    // True while a worker waits for a frame: only then is a copy of the camera worth making.
    bool WorkerWaiting() const {
        return threadState() == DetectionThreadState::WaitingForImage && waiters_ > 0;
    }

    // Main thread: stores the frame and hands it to the waiting worker. False (nothing copied) when no
    // worker waits or the sizes do not agree.
    bool Publish(std::span<const std::uint8_t> rgbaBottomUp, int width, int height, int counterRotation);
    // As Publish, but hands the buffer itself over and gives the slot's previous one back in its place,
    // so the main thread copies nothing: `rgbaBottomUp` holds stale pixels afterwards when it returns true.
    bool PublishSwapping(std::vector<std::uint8_t>& rgbaBottomUp, int width, int height, int counterRotation);

    // Worker: asks for a fresh frame and waits for it. None when the slot is stopped.
    std::optional<SlotFrame> Take();

    // Ends every wait, now and until Restart.
    void Stop();
    void Restart();
    bool stopped() const;

  private:
    bool Store(std::size_t bytes, int width, int height, int counterRotation,
               const std::function<void(std::vector<std::uint8_t>&)>& put);

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    DetectionThreadState state_ = DetectionThreadState::WaitingForImage;
    int waiters_ = 0;
    bool stopped_ = false;
    std::vector<std::uint8_t> storedColors_;
    int width_ = 0, height_ = 0, counterRotation_ = 0;
};

}  // namespace scanner
