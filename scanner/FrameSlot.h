// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <opencv2/core.hpp>

namespace scanner {

enum class DetectionThreadState { WaitingForImage = 0, Processing = 1 };

// One camera frame for the scan worker. It owns its pixels, handed over from the slot without a copy;
// when it goes, their storage returns to the slot (if the slot is still there) for a later frame.
class SlotFrame {
  public:
    SlotFrame() = default;
    SlotFrame(SlotFrame&&) = default;
    SlotFrame& operator=(SlotFrame&&) = default;
    SlotFrame(const SlotFrame&) = delete;
    SlotFrame& operator=(const SlotFrame&) = delete;
    ~SlotFrame();

    cv::Mat pixels;  // RGBA, bottom row first; a view of the frame's own storage
    int counterRotation = 0;

    // Storage a frame gives back, kept for the next frame so that no frame-sized buffer is made per tick.
    struct Spares {
        std::mutex mutex;
        std::vector<std::uint8_t> buffer;
    };

  private:
    friend class FrameSlot;
    std::vector<std::uint8_t> storage_;
    std::shared_ptr<Spares> home_;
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

    // Worker: asks for a fresh frame and waits for it. None when the slot is stopped. The frame takes the
    // slot's pixels over; the slot is not written again until the next Take.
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
    bool fresh_ = false;  // a frame stored since the last Take began, not yet taken
    std::vector<std::uint8_t> storedColors_;
    std::shared_ptr<SlotFrame::Spares> spares_ = std::make_shared<SlotFrame::Spares>();
    int width_ = 0, height_ = 0, counterRotation_ = 0;
};

}  // namespace scanner
