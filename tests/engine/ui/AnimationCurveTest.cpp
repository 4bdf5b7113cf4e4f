// SPDX-License-Identifier: MIT
#include "engine/ui/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Samples curves and edits their keys. A table of CurveCase rows feeds one parameterised check,
// which evaluates the row's curve at one time within 1e-5; the rows include an empty curve, times
// outside the keys and several segment shapes. Two plain tests then cover the key list and the
// exact end values.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, GivesValue) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f) << GetParam().name;
}

// As an outgoing tangent this makes a segment hold its left value: the "step" row still gives 3 at
// 0.9, just before the key of value 8.
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    ::testing::Values(
        CurveCase{"empty", AnimationCurve(), 0.5f, 0},
        CurveCase{"one key", AnimationCurve({{1, 7, 0, 0}}), 3, 7},
        CurveCase{"linear middle", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        CurveCase{"before first key", AnimationCurve::Linear(0, 0, 1, 10), -5, 0},
        CurveCase{"after last key", AnimationCurve::Linear(0, 0, 1, 10), 9, 10},
        CurveCase{"ease in out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Flat tangents: 3t^2 - 2t^3.
        CurveCase{"ease in out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"closing curve", AnimationCurve::Linear(0, 1, 1, 0), 0.75f, 0.25f},
        CurveCase{"wider segment", AnimationCurve::Linear(2, 0, 4, 1), 3, 0.5f},
        // Tangents are slopes per unit of time, so a segment of length 2 scales them.
        CurveCase{"tangent scaled by segment", AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1, 0.5f},
        CurveCase{"step", AnimationCurve({{0, 3, 0, kInf}, {1, 8, 0, 0}}), 0.9f, 3},
        CurveCase{"three keys", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}), 1.5f, 0.5f}));

// AddKey returns the index where the key landed, so time 1 added after time 2 gets 0, and a time
// already taken gives -1 and keeps the old key. RemoveKey(7) is out of range and changes nothing;
// RemoveKey(0) then drops time 1, leaving time 2 in front.
TEST(AnimationCurve, KeysStayOrderedAndTimesUnique) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(3, 30), 2);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 20);
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.keys().front().time, 2);
}

// Compares exactly, without the tolerance of the table, so an eased value must not stop a rounding
// error short of its end.
TEST(AnimationCurve, ReachesItsEndValueAtTheEnd) {
    const AnimationCurve open = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_EQ(open.Evaluate(1), 1);
    EXPECT_EQ(open.Evaluate(0), 0);
}

}  // namespace
}  // namespace engine
