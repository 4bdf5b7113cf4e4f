// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_events.h>

#include <map>
#include <set>

#include "app/window/Viewport.h"

namespace app {

// Turns window events into engine input: the left mouse button as the primary touch, touch-screen
// fingers as touches, Ctrl+wheel as a two-finger pinch around the mouse, and keys and typed text.
class WindowInput {
  public:
    // Wheel steps that come closer together than this make one pinch.
    static constexpr double kPinchIdleSeconds = 0.25;
    static constexpr float kPinchStartDistance = 200;
    static constexpr float kPinchStepShare = 0.1f;

    void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& viewport() const { return viewport_; }

    // `now` is the run's unscaled time, for ending a pinch once the wheel rests.
    void Handle(const SDL_Event& event, double now);
    // Releases a pinch whose wheel has rested; call once a frame.
    void Update(double now);
    // Releases every touch still held (the window lost focus).
    void ReleaseAll();

    // Whether a focused text field started or stopped wanting typed text, or moved, since the last call;
    // with the field's area in window coordinates, for placing an input method's candidate window.
    struct TextInputChange {
        bool changed = false;
        bool on = false;
        int x = 0, y = 0, width = 0, height = 0;
    };
    TextInputChange TextInputWanted();

  private:
    int AllocateTouchId();
    void ReleaseTouch(int id);
    void Wheel(const SDL_MouseWheelEvent& wheel, double now);
    void EndPinch();

    Viewport viewport_;
    std::set<int> touchIdsInUse_;
    int mouseTouch_ = -1;
    std::map<SDL_FingerID, int> fingers_;
    bool ctrlHeld_ = false;
    bool textInputOn_ = false;
    engine::Rect textInputArea_;
    bool pinching_ = false;
    int pinchA_ = -1, pinchB_ = -1;
    engine::Vector2 pinchCentre_;
    float pinchDistance_ = 0;
    double lastWheel_ = 0;
};

}  // namespace app
