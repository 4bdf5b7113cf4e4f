// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "engine/object/AsyncOperation.h"

namespace engine {
namespace {

// Exercises how an operation settles: the first of Complete and Fail wins, and listeners run in
// the order they were added. A listener that throws does not keep the next one from running.
TEST(AsyncOperation, CompletesOnceAndTellsEveryListenerInOrder) {
    AsyncOperation op;
    std::vector<std::string> heard;
    op.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(op.progress(), 0.25f);
    op.OnCompleted([&] { heard.push_back("first"); });
    op.OnCompleted([&] { heard.push_back("second"); });
    op.Complete();
    // The operation is already settled, so this must change neither the error nor the failed flag.
    op.Fail("too late");
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(op.error(), "");
    EXPECT_FLOAT_EQ(op.progress(), 1.f);
    // Added after completion, so it has to be called at once; nothing later would trigger it.
    op.OnCompleted([&] { heard.push_back("after"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "after"}));
}

TEST(AsyncOperation, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    LogCapture log;
    AsyncOperation op;
    int heard = 0;
    op.OnCompleted([] { throw std::runtime_error("listener broke"); });
    op.OnCompleted([&] { ++heard; });
    op.Fail("no network");
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(op.error(), "no network");
    // The log holds the exception's text alone; the failure reason stays in error().
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"listener broke"});
}

}  // namespace
}  // namespace engine
