// SPDX-License-Identifier: MIT
#include "ui/cardview/PinchZoomCore.h"

#include <cmath>
#include <limits>

using engine::Vector2;

// Holds the zoom arithmetic, free of engine objects and of state beyond the struct's own limits. A
// pinch passes through TargetScale and Resisted on each frame, and AfterPinch picks where it goes
// on release.
float PinchZoomCore::InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return engine::Mathf::Clamp01((v - a) / (b - a));
}

float PinchZoomCore::TargetScale(float startScale, float startDistance, float distance) {
    // Written as a negation so that a NaN start distance is caught as well.
    if (!(startDistance > 0) || !std::isfinite(distance)) return startScale;
    return startScale * (distance / startDistance);
}

float PinchZoomCore::Resisted(float current, float target, const engine::AnimationCurve& resist) const {
    // This window runs downwards, from 1 to 0.3. With the default curve a target of 1.5 gives 0.7
    // for both factors, so the step covers 0.49 of the gap; at 2.4 the second factor falls to
    // 0.35, and from 2.8 on it is 0 and the scale stops.
    const float a = resist.Evaluate(InverseLerp(minScale, absMinScale, target));
    const float b = resist.Evaluate(InverseLerp(maxScale, absMaxScale, target));
    return current + (target - current) * a * b;
}

Vector2 PinchZoomCore::PivotOf(Vector2 localPoint, Vector2 size) {
    // In an image 600 wide, a point 150 right of the centre gives 450 / 600 = 0.75.
    return {InverseLerp(-size.x / 2, size.x / 2, localPoint.x),
            InverseLerp(-size.y / 2, size.y / 2, localPoint.y)};
}

Vector2 PinchZoomCore::Repivoted(Vector2 anchored, Vector2 scale, Vector2 oldPivot, Vector2 newPivot,
                                 Vector2 size) {
    // At scale 1 and width 600, moving the pivot from 0.5 to 0.75 shifts x by 150.
    return {anchored.x + scale.x * (newPivot.x - oldPivot.x) * size.x,
            anchored.y + scale.y * (newPivot.y - oldPivot.y) * size.y};
}

bool PinchZoomCore::IsAtRest(float scale) const {
    return std::fabs(scale - minScale) <= std::numeric_limits<float>::denorm_min();
}

PinchZoomCore::Settle PinchZoomCore::AfterPinch(float scale) const {
    if (scale < minScale + minScaleThreshold) return Settle::ToRest;
    if (scale > maxScale) return Settle::ToMax;
    return Settle::Stay;
}

bool PinchZoomCore::IsTap(Vector2 press, Vector2 release) const {
    const float dx = release.x - press.x;
    const float dy = release.y - press.y;
    return dx * dx + dy * dy <= tapDistance * tapDistance;
}
