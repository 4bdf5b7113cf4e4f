// SPDX-License-Identifier: MIT
#include "scanner/FrameSlot.h"

namespace scanner {

// Passes camera frames to a waiting worker through a single buffer under a mutex. Take registers
// as a waiter and sleeps; Publish and PublishSwapping go through Store, which fills the buffer
// only while someone waits, then wakes it. The frame carries the storage away, and its destructor
// offers it to the shared spares, from which a later Store refills an empty slot.
SlotFrame::~SlotFrame() {
    pixels.release();
    // A moved-from frame has no home_ and gives nothing back.
    if (!home_ || storage_.capacity() == 0) return;
    std::lock_guard lock(home_->mutex);
    // Only the larger buffer is kept; otherwise this one is freed with the frame.
    if (home_->buffer.capacity() < storage_.capacity()) home_->buffer = std::move(storage_);
}

DetectionThreadState FrameSlot::threadState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

bool FrameSlot::Publish(std::span<const std::uint8_t> rgbaBottomUp, int width, int height,
                        int counterRotation) {
    return Store(rgbaBottomUp.size(), width, height, counterRotation, [&](std::vector<std::uint8_t>& stored) {
        stored.assign(rgbaBottomUp.begin(), rgbaBottomUp.end());
    });
}

bool FrameSlot::PublishSwapping(std::vector<std::uint8_t>& rgbaBottomUp, int width, int height,
                                int counterRotation) {
    return Store(rgbaBottomUp.size(), width, height, counterRotation,
                 [&](std::vector<std::uint8_t>& stored) { stored.swap(rgbaBottomUp); });
}

bool FrameSlot::Store(std::size_t bytes, int width, int height, int counterRotation,
                      const std::function<void(std::vector<std::uint8_t>&)>& put) {
    // Four bytes per pixel: 640 x 480 needs exactly 1228800. Widening before multiplying keeps the
    // product out of int range limits.
    if (width <= 0 || height <= 0 ||
        bytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    {
        std::lock_guard lock(mutex_);
        // The state starts as WaitingForImage before any Take, hence the waiter count as well.
        // After a store it is Processing, so further frames are refused until the next Take.
        if (state_ != DetectionThreadState::WaitingForImage || waiters_ == 0 || stopped_) return false;
        // The last frame took the slot's storage: take what a finished frame gave back.
        if (storedColors_.capacity() == 0) {
            // Taken while mutex_ is held; the frame's destructor locks only the spares, so the two
            // cannot deadlock.
            std::lock_guard spareLock(spares_->mutex);
            storedColors_ = std::move(spares_->buffer);
            spares_->buffer = {};
        }
        put(storedColors_);
        width_ = width;
        height_ = height;
        counterRotation_ = counterRotation;
        state_ = DetectionThreadState::Processing;
        fresh_ = true;
    }
    ready_.notify_all();
    return true;
}

std::optional<SlotFrame> FrameSlot::Take() {
    std::unique_lock lock(mutex_);
    // A frame copied before this call may be stale: ask for one copied after it.
    state_ = DetectionThreadState::WaitingForImage;
    fresh_ = false;
    ++waiters_;
    // One frame goes to one worker: a second waiter waits for the next.
    ready_.wait(lock, [this] { return stopped_ || fresh_; });
    --waiters_;
    // Stopping wins even if a frame has already been stored.
    if (stopped_) return std::nullopt;
    fresh_ = false;
    std::optional<SlotFrame> frame(std::in_place);
    frame->storage_ = std::move(storedColors_);
    storedColors_ = {};
    frame->home_ = spares_;
    // Built after the storage has moved in, since it points there. Moving the SlotFrame later
    // keeps the vector's heap block, so the pointer stays valid.
    frame->pixels = cv::Mat(height_, width_, CV_8UC4, frame->storage_.data());
    frame->counterRotation = counterRotation_;
    return frame;
}

void FrameSlot::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    ready_.notify_all();
}

void FrameSlot::Restart() {
    std::lock_guard lock(mutex_);
    stopped_ = false;
}

bool FrameSlot::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

}  // namespace scanner
