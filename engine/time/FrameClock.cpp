// SPDX-License-Identifier: MIT
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {
// Long stalls (a debugger, a slow disk) must not turn into seconds of catch-up fixed steps.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
// Fixed steps and timed waits compare sums of frame lengths; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-6;
FrameClock* g_clock = nullptr;
}  // namespace

FrameClock::FrameClock(Mode mode) : mode_(mode) {
    start_ = frameStart_ = lastFrame_ = Steady::now();
}

double FrameClock::FrameLength() const {
    return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 1.0 / 60.0;
}

void FrameClock::BeginFrame() {
    const auto now = Steady::now();
    double dt;
    if (mode_ == Mode::Virtual) {
        // Exact, even for a target below three frames a second: only measured stalls are capped.
        dt = FrameLength();
    } else {
        dt = frameCount_ == 0 ? FrameLength() : std::chrono::duration<double>(now - lastFrame_).count();
        dt = std::min(dt, kMaximumDeltaTime);
    }
    lastFrame_ = frameStart_ = now;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    smoothDeltaTime_ =
        frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2;
    unscaledTime_ += dt;
    time_ += deltaTime_;
}

void FrameClock::EndFrame(const IdleWork& idle) {
    if ((mode_ != Mode::Wall && !paced_) || targetFrameRate_ <= 0) return;
    const auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
    const auto end = frameStart_ + std::chrono::duration_cast<Steady::duration>(budget);
    const auto before = Steady::now();
    // Once even when the frame is over its budget, so that what it sent goes out now, not a frame later;
    // then in short slices, so that the frame ends on time however the idle work waits.
    constexpr auto kSlice = std::chrono::milliseconds(2);
    bool more = idle && idle(std::chrono::milliseconds(0));
    if (before >= end) return;
    while (more) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now());
        if (left.count() <= 0) break;
        more = idle(std::min(left, kSlice));
    }
    std::this_thread::sleep_until(end);
    // The idle work is mostly waiting for the network; it counts as waiting.
    waited_ += std::chrono::duration<double>(Steady::now() - before).count();
}

bool FrameClock::FixedStepDue() const {
    return fixedDeltaTime_ > 0 && fixedTime_ + fixedDeltaTime_ <= time_ + kTimeEpsilon;
}

void FrameClock::ConsumeFixedStep() {
    fixedTime_ += fixedDeltaTime_;
}

double FrameClock::realtimeSinceStartup() const {
    if (mode_ == Mode::Virtual) return unscaledTime_;
    return std::chrono::duration<double>(Steady::now() - start_).count();
}

void Time::SetClock(FrameClock* clock) {
    g_clock = clock;
}
FrameClock* Time::clock() {
    return g_clock;
}
// Code run from a fixed step sees the step's length and time, as FixedUpdate expects.
float Time::deltaTime() {
    if (!g_clock) return 0.f;
    return g_clock->inFixedStep() ? g_clock->fixedDeltaTime() : g_clock->deltaTime();
}
float Time::unscaledDeltaTime() {
    return g_clock ? g_clock->unscaledDeltaTime() : 0.f;
}
float Time::smoothDeltaTime() {
    return g_clock ? g_clock->smoothDeltaTime() : 0.f;
}
float Time::fixedDeltaTime() {
    return g_clock ? g_clock->fixedDeltaTime() : 0.02f;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
float Time::unscaledTime() {
    return g_clock ? static_cast<float>(g_clock->unscaledTime()) : 0.f;
}
double Time::timeAsDouble() {
    if (!g_clock) return 0.0;
    return g_clock->inFixedStep() ? g_clock->fixedTime() : g_clock->time();
}
double Time::realtimeSinceStartup() {
    return g_clock ? g_clock->realtimeSinceStartup() : 0.0;
}
std::int64_t Time::frameCount() {
    return g_clock ? g_clock->frameCount() : 0;
}
float Time::timeScale() {
    return g_clock ? g_clock->timeScale() : 1.f;
}
void Time::SetTimeScale(float scale) {
    if (g_clock) g_clock->SetTimeScale(scale);
}

}  // namespace engine
