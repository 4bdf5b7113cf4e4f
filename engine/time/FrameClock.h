// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// The frame clock. A virtual clock advances by exactly one frame of the target rate per frame and never
// waits; a wall clock measures real frame time and waits out what is left of each frame's budget.
class FrameClock {
  public:
    enum class Mode { Wall, Virtual };

    explicit FrameClock(Mode mode = Mode::Virtual);

    Mode mode() const { return mode_; }

    // Starts a frame: advances the time by one frame and works out how many fixed steps fall in it.
    void BeginFrame();
    // Waits until the frame's budget is spent: always on the wall clock, on the virtual clock when paced.
    // While `idle` says more may come, the wait is spent in it (it waits up to the time it is given for
    // work and does it); the rest is slept.
    using IdleWork = std::function<bool(std::chrono::milliseconds)>;
    void EndFrame(const IdleWork& idle = {});
    // A paced virtual clock keeps its exact frame steps but runs them at the target rate in real time,
    // so that downloads and workers take the time they would for a user.
    void SetPaced(bool paced) { paced_ = paced; }
    // Real seconds EndFrame has spent waiting out frame budgets: what is left of the run is work.
    double waitedSeconds() const { return waited_; }

    // Fixed steps due in the current frame; each ConsumeFixedStep advances fixedTime by one step.
    bool FixedStepDue() const;
    void ConsumeFixedStep();

    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    // The virtual frame length when no target is set.
    double FrameLength() const;

    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float smoothDeltaTime() const { return static_cast<float>(smoothDeltaTime_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const;
    std::int64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    bool inFixedStep() const { return inFixedStep_; }
    void SetInFixedStep(bool on) { inFixedStep_ = on; }

  private:
    using Steady = std::chrono::steady_clock;

    Mode mode_;
    int targetFrameRate_ = 60;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double smoothDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedDeltaTime_ = 0.02;
    double timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool paced_ = false;
    double waited_ = 0;
    Steady::time_point start_;
    Steady::time_point frameStart_;
    Steady::time_point lastFrame_;
};

// Read access to the running clock, in the phone engine's style. Set by the runtime.
class Time {
  public:
    static void SetClock(FrameClock* clock);
    static FrameClock* clock();

    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
