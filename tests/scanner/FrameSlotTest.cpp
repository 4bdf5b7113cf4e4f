// SPDX-License-Identifier: MIT
#include "scanner/FrameSlot.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using scanner::DetectionThreadState;
using scanner::FrameSlot;

// Exercises the handover of one frame from a publishing thread to a worker blocked in Take. A
// publish succeeds when a worker is waiting and the size fits the pixels, so the tests start a
// worker, wait until it is parked and then publish. Publish leaves the caller's buffer alone,
// while PublishSwapping trades it for the slot's storage. A taken frame owns its pixels, and Stop
// ends waits until Restart.
std::vector<std::uint8_t> Pixels(int w, int h, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), value);
}

// Waits, without sleeping, until a worker is parked in Take.
void UntilWaiting(const FrameSlot& slot) {
    while (!slot.WorkerWaiting()) std::this_thread::yield();
}

TEST(FrameSlotTest, NothingIsCopiedWhileNoWorkerWaits) {
    FrameSlot slot;
    EXPECT_FALSE(slot.Publish(Pixels(4, 2, 1), 4, 2, 0));
}

TEST(FrameSlotTest, WorkerGetsPixelsSizeAndRotationTogether) {
    FrameSlot slot;
    // The explicit async policy matters: a deferred task would not start before get(), and
    // UntilWaiting would spin forever.
    auto worker = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    // Five by two pixels need 40 bytes and the buffer has 32. The refusal leaves the worker
    // waiting, or the next publish would fail too.
    EXPECT_FALSE(slot.Publish(Pixels(4, 2, 1), 5, 2, 90)) << "size not matching the pixels";
    ASSERT_TRUE(slot.Publish(Pixels(4, 2, 7), 4, 2, -90));
    // Publishing itself moves the state on, so this holds even if the worker has not woken yet.
    EXPECT_EQ(slot.threadState(), DetectionThreadState::Processing);
    // A second copy does not overwrite the frame handed over.
    EXPECT_FALSE(slot.Publish(Pixels(4, 2, 9), 4, 2, 0));
    const auto frame = worker.get();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->pixels.cols, 4);
    EXPECT_EQ(frame->pixels.rows, 2);
    // Row 1, column 3 is the last pixel of a 4x2 frame, so a wrong size or row length would show
    // here.
    EXPECT_EQ(frame->pixels.at<cv::Vec4b>(1, 3)[2], 7);
    EXPECT_EQ(frame->counterRotation, -90);
}

TEST(FrameSlotTest, SwappingHandsTheBufferOverOnlyToAWaitingWorker) {
    FrameSlot slot;
    auto pixels = Pixels(4, 2, 5);
    EXPECT_FALSE(slot.PublishSwapping(pixels, 4, 2, 0));
    EXPECT_EQ(pixels, Pixels(4, 2, 5)) << "kept while no worker waits";
    auto worker = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    EXPECT_FALSE(slot.PublishSwapping(pixels, 5, 2, 0));
    EXPECT_EQ(pixels, Pixels(4, 2, 5)) << "kept when the size does not agree";
    ASSERT_TRUE(slot.PublishSwapping(pixels, 4, 2, 90));
    const auto frame = worker.get();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->pixels.at<cv::Vec4b>(1, 3)[0], 5);
    EXPECT_EQ(frame->counterRotation, 90);
}

// The worker reads the main thread's buffer itself; while it holds the frame the slot writes other
// storage, and the frame's storage comes back to the main thread once the frame is gone.
TEST(FrameSlotTest, TakenFrameOwnsTheHandedOverBufferUntilItGoes) {
    FrameSlot slot;
    auto first = Pixels(4, 2, 5);
    // Swapping vectors exchanges their storage without moving the bytes, so this address can be
    // followed from the caller to the frame and back.
    const std::uint8_t* firstData = first.data();
    auto taking = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    ASSERT_TRUE(slot.PublishSwapping(first, 4, 2, 0));
    auto held = taking.get();
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->pixels.data, firstData) << "no copy";

    // A second worker (a loop started again) takes the next frame while the first is still held.
    auto second = Pixels(4, 2, 9);
    taking = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    ASSERT_TRUE(slot.PublishSwapping(second, 4, 2, 0));
    auto next = taking.get();
    ASSERT_TRUE(next.has_value());
    EXPECT_NE(next->pixels.data, firstData);
    EXPECT_EQ(held->pixels.at<cv::Vec4b>(1, 3)[0], 5) << "the held frame is not written";
    EXPECT_EQ(next->pixels.at<cv::Vec4b>(1, 3)[0], 9);

    // Dropping the frame releases its storage to the slot, and the next swap passes it to the
    // caller.
    held.reset();
    auto third = Pixels(4, 2, 1);
    taking = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    ASSERT_TRUE(slot.PublishSwapping(third, 4, 2, 0));
    EXPECT_EQ(third.data(), firstData) << "the gone frame's storage is used again";
    EXPECT_EQ(taking.get()->pixels.at<cv::Vec4b>(0, 0)[0], 1);
}

TEST(FrameSlotTest, FrameOutlivesItsSlot) {
    std::optional<scanner::SlotFrame> frame;
    {
        // The slot lives in an inner scope so that it is destroyed while the frame is still held.
        // Reading the frame and releasing it afterwards must both work without the slot.
        auto slot = std::make_unique<FrameSlot>();
        auto taking = std::async(std::launch::async, [&] { return slot->Take(); });
        UntilWaiting(*slot);
        ASSERT_TRUE(slot->Publish(Pixels(3, 3, 4), 3, 3, 0));
        frame = taking.get();
    }
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->pixels.at<cv::Vec4b>(2, 2)[3], 4);
    frame.reset();
}

TEST(FrameSlotTest, StopEndsTheWaitAndKeepsLaterWaitsShortUntilRestart) {
    FrameSlot slot;
    auto worker = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    slot.Stop();
    EXPECT_FALSE(worker.get().has_value());
    // This call runs on the test's own thread. If the stop applied just to the worker already
    // waiting, it would block here for good.
    EXPECT_FALSE(slot.Take().has_value());
    slot.Restart();
    auto again = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    ASSERT_TRUE(slot.Publish(Pixels(2, 2, 3), 2, 2, 0));
    EXPECT_TRUE(again.get().has_value());
}

}  // namespace
