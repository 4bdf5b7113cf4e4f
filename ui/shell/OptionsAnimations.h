// SPDX-License-Identifier: MIT
#pragma once

#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"

// Moves the options pages down by the safe area's inset and back, along a curve, one step a frame.
class OptionsAnimations : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::RectTransform> menuGroup;
    engine::AnimationCurve transCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool panelSet = false;
    int panelTop = 0;
    int panelBottom = 0;
    int panelLeft = 0;
    int panelRight = 0;

    // Reads the band once from the native bridge.
    void GetLetterBoxRectSize();
    // Durations in frames; none or less moves at once.
    void OffsetMenusYPos(int duration);
    void ResetMenusYPos(int duration);

  private:
    engine::Routine MoveTo(float y, int duration);
    engine::RoutineHandle moving_;
};
