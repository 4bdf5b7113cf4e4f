// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"
#include "engine/ui/AnimationCurve.h"

// The arithmetic that the card zoom controllers share: limits, rubber band, re-pivoting, taps.
struct PinchZoomCore {
    float minScale = 1;
    float maxScale = 2;
    float absMinScale = 0.3f;
    float absMaxScale = 2.8f;
    float minScaleThreshold = 0.02f;
    // How far in screen pixels a release may lie from its press and still be a tap.
    float tapDistance = 10;

    // Clamped to 0..1; a window of no width gives 0.
    static float InverseLerp(float a, float b, float v);

    // The scale to start from when a pinch reaches `distance` fingers apart from `startDistance`; a
    // pinch that began with both fingers on one point has no ratio and keeps its start scale.
    static float TargetScale(float startScale, float startDistance, float distance);
    // One frame's step from `current` towards `target`, resisted beyond the resting limits.
    float Resisted(float current, float target, const engine::AnimationCurve& resist) const;

    // A point local to the image rectangle (its centre at 0) as a pivot in 0..1 rectangle units.
    static engine::Vector2 PivotOf(engine::Vector2 localPoint, engine::Vector2 size);
    // The anchored position that keeps the image in place when its pivot moves.
    static engine::Vector2 Repivoted(engine::Vector2 anchored, engine::Vector2 scale,
                                     engine::Vector2 oldPivot, engine::Vector2 newPivot,
                                     engine::Vector2 size);

    // Panning is on while zoomed but not past the upper limit.
    bool CanPan(float scale) const { return minScale + minScaleThreshold < scale && scale <= maxScale; }
    bool IsAtRest(float scale) const;
    bool IsZoomed(float scale) const { return scale > minScale + minScaleThreshold; }

    enum class Settle { Stay, ToRest, ToMax };
    // Where a released pinch goes.
    Settle AfterPinch(float scale) const;
    // A tap is a release near its press; the distance from the screen's corner says nothing about it.
    bool IsTap(engine::Vector2 press, engine::Vector2 release) const;

    static constexpr float kReturnTime = 0.25f;
    static constexpr float kLiftTime = 0.3f;
    static constexpr float kLiftGain = 0.05f;
    // A tap while zoomed returns over a time that grows with the scale.
    static float TapReturnTime(float scale) { return scale * 0.15f; }
};
