// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/time/FrameClock.h"

namespace engine {
namespace {

// Runs frames the way the runtime does, fixed steps included; counts the fixed steps of the last frame.
int Frame(FrameClock& clock) {
    clock.BeginFrame();
    int fixed = 0;
    while (clock.FixedStepDue()) {
        clock.ConsumeFixedStep();
        ++fixed;
    }
    clock.EndFrame();
    return fixed;
}

class Clock : public ::testing::Test {
  protected:
    FrameClock clock{FrameClock::Mode::Virtual};
    void SetUp() override { Time::SetClock(&clock); }
    void TearDown() override { Time::SetClock(nullptr); }
};

TEST_F(Clock, VirtualFramesAdvanceByExactlyOneFrameOfTheTarget) {
    struct Case {
        int fps;
        double dt;
    };
    for (const Case& c :
         {Case{30, 1.0 / 30}, Case{60, 1.0 / 60}, Case{2, 0.5}, Case{0, 1.0 / 60}, Case{-1, 1.0 / 60}}) {
        SCOPED_TRACE(c.fps);
        FrameClock clock;
        clock.SetTargetFrameRate(c.fps);
        for (int i = 0; i < 90; ++i) Frame(clock);
        EXPECT_EQ(clock.frameCount(), 90);
        EXPECT_FLOAT_EQ(clock.deltaTime(), static_cast<float>(c.dt));
        EXPECT_NEAR(clock.time(), 90 * c.dt, 1e-9);
        EXPECT_NEAR(clock.unscaledTime(), 90 * c.dt, 1e-9);
        EXPECT_NEAR(clock.realtimeSinceStartup(), 90 * c.dt, 1e-9);
    }
}

TEST_F(Clock, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    clock.SetTargetFrameRate(30);
    Frame(clock);
    clock.SetTimeScale(0.5f);
    Frame(clock);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 30);
    EXPECT_FLOAT_EQ(Time::time(), 1.f / 30 + 1.f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.f / 30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(-2);
    EXPECT_EQ(clock.timeScale(), 0.f);
}

TEST_F(Clock, SmoothDeltaTimeFollowsAChangeGradually) {
    clock.SetTargetFrameRate(30);
    for (int i = 0; i < 10; ++i) Frame(clock);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.f / 30);
    clock.SetTimeScale(0.5f);
    Frame(clock);
    const float first = Time::smoothDeltaTime();
    EXPECT_LT(first, 1.f / 30);
    EXPECT_GT(first, 1.f / 60);
    for (int i = 0; i < 60; ++i) Frame(clock);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.f / 60, 1e-5);
}

TEST_F(Clock, FixedStepsKeepPaceWithGameTime) {
    clock.SetTargetFrameRate(30);
    int total = 0;
    std::vector<int> perFrame;
    for (int i = 0; i < 30; ++i) {
        perFrame.push_back(Frame(clock));
        total += perFrame.back();
    }
    EXPECT_EQ(total, 50);  // one second of 0.02 s steps
    EXPECT_EQ((std::vector<int>(perFrame.begin(), perFrame.begin() + 3)), (std::vector<int>{1, 2, 2}));
    EXPECT_NEAR(clock.fixedTime(), 1.0, 1e-6);

    clock.SetFixedDeltaTime(0.1f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.1f);
    total = 0;
    for (int i = 0; i < 30; ++i) total += Frame(clock);
    EXPECT_EQ(total, 10);

    clock.SetTimeScale(0);
    total = 0;
    for (int i = 0; i < 30; ++i) total += Frame(clock);
    EXPECT_EQ(total, 0);
}

TEST_F(Clock, InsideAFixedStepDeltaTimeAndTimeAreTheFixedOnes) {
    clock.SetTargetFrameRate(30);
    clock.BeginFrame();
    ASSERT_TRUE(clock.FixedStepDue());
    clock.ConsumeFixedStep();
    clock.SetInFixedStep(true);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::time(), 0.02f);
    clock.SetInFixedStep(false);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 30);
    EXPECT_FLOAT_EQ(Time::time(), 1.f / 30);
}

TEST(WallClock, MeasuresRealFramesWithoutWaitingWhenUnpaced) {
    FrameClock clock(FrameClock::Mode::Wall);
    clock.SetTargetFrameRate(0);  // no frame budget, so EndFrame never waits
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.f / 60);  // the first frame has nothing to measure
    double last = clock.realtimeSinceStartup();
    for (int i = 0; i < 5; ++i) {
        clock.BeginFrame();
        clock.EndFrame();
        EXPECT_GE(clock.deltaTime(), 0.f);
        EXPECT_LE(clock.deltaTime(), 1.f / 3);
        EXPECT_GE(clock.realtimeSinceStartup(), last);
        last = clock.realtimeSinceStartup();
    }
    EXPECT_EQ(clock.frameCount(), 6);
    EXPECT_EQ(clock.mode(), FrameClock::Mode::Wall);
}

TEST(PacedClock, SpendsTheRestOfTheFrameOnIdleWorkWhileItSaysMoreMayCome) {
    // A budget of one millisecond keeps the frame short; what is checked is how the work is asked.
    FrameClock clock(FrameClock::Mode::Virtual);
    clock.SetPaced(true);
    clock.SetTargetFrameRate(1000);
    // One frame whose idle work always answers `more`; the time-outs it was given.
    auto frame = [&clock](bool more) {
        std::vector<std::chrono::milliseconds> asked;
        clock.BeginFrame();
        clock.EndFrame([&](std::chrono::milliseconds timeout) {
            asked.push_back(timeout);
            return more;
        });
        return asked;
    };
    // Asked once at once, without a wait, even when nothing is left of the budget; no more once it is done.
    EXPECT_EQ(frame(false), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(0)});

    const auto asked = frame(true);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), std::chrono::milliseconds(0));
    for (std::size_t i = 1; i < asked.size(); ++i) {
        EXPECT_GT(asked[i].count(), 0);
        EXPECT_LE(asked[i].count(), 2);
    }

    // Unpaced, the virtual clock asks nothing and never waits.
    clock.SetPaced(false);
    EXPECT_TRUE(frame(true).empty());
}

TEST(TimeWithoutClock, ReadsNeutralValues) {
    Time::SetClock(nullptr);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetTimeScale(3);  // nothing to set, nothing breaks
}

}  // namespace
}  // namespace engine
