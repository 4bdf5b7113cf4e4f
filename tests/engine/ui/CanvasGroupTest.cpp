// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine::test {
namespace {

// Checks how group alphas combine down a three-level hierarchy and how a single alpha is limited.
class CanvasGroupTest : public UiTest {};

// The inner object has no group, so its alpha comes from its ancestors: 0.5 * 0.5 = 0.25. Ignoring
// parents leaves the middle 0.5. Disabling that group also cancels its ignore flag, so the final
// 0.5 is the outer one.
TEST_F(CanvasGroupTest, NestedAlphasMultiplyUntilAGroupIgnoresItsParents) {
    GameObject& outer = Box("outer", {0, 0, 10, 10}).gameObject();
    GameObject& middle = Box("middle", &outer, {0, 0, 10, 10}).gameObject();
    GameObject& inner = Box("inner", &middle, {0, 0, 10, 10}).gameObject();
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& m = middle.AddComponent<CanvasGroup>();
    m.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(inner), 0.25f);
    m.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(inner), 0.5f);
    m.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(inner), 0.5f);
}

TEST_F(CanvasGroupTest, AlphaIsKeptBetweenZeroAndOne) {
    auto& g = canvasRect->gameObject().AddComponent<CanvasGroup>();
    g.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(g.alpha(), 1);
    g.SetAlpha(-1);
    EXPECT_FLOAT_EQ(g.alpha(), 0);
}

}  // namespace
}  // namespace engine::test
