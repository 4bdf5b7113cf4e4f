// SPDX-License-Identifier: MIT
#include "scanner/FrameSlot.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using scanner::DetectionThreadState;
using scanner::FrameSlot;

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
    auto worker = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    EXPECT_FALSE(slot.Publish(Pixels(4, 2, 1), 5, 2, 90)) << "size not matching the pixels";
    ASSERT_TRUE(slot.Publish(Pixels(4, 2, 7), 4, 2, -90));
    EXPECT_EQ(slot.threadState(), DetectionThreadState::Processing);
    // A second copy does not overwrite the frame handed over.
    EXPECT_FALSE(slot.Publish(Pixels(4, 2, 9), 4, 2, 0));
    const auto frame = worker.get();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->pixels.cols, 4);
    EXPECT_EQ(frame->pixels.rows, 2);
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

TEST(FrameSlotTest, StopEndsTheWaitAndKeepsLaterWaitsShortUntilRestart) {
    FrameSlot slot;
    auto worker = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    slot.Stop();
    EXPECT_FALSE(worker.get().has_value());
    EXPECT_FALSE(slot.Take().has_value());
    slot.Restart();
    auto again = std::async(std::launch::async, [&] { return slot.Take(); });
    UntilWaiting(slot);
    ASSERT_TRUE(slot.Publish(Pixels(2, 2, 3), 2, 2, 0));
    EXPECT_TRUE(again.get().has_value());
}

}  // namespace
