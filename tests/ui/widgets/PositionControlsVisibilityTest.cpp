// SPDX-License-Identifier: MIT
#include "ui/widgets/PositionControlsVisibility.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Checks that PositionControlsVisibility fades an image by how far the content has been scrolled.
// Each case places the content at a height, steps once so that the component starts, then calls
// UpdateVisibility directly and reads the image's alpha. The last test leaves contentObj unset and
// expects a recycled list to find its content through the vertical layout group below it.
struct VisibilityCase {
    float y, distance, alpha;
};

class PositionControlsVisibilityTest : public WidgetTest {};

class VisibilityCases : public PositionControlsVisibilityTest,
                        public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityCases, FadeInWithTheScrolledDistance) {
    RectTransform& content = Rect("Content", {100, 100});
    content.SetAnchoredPosition({0, GetParam().y});
    RectTransform& controls = Rect("Controls", {100, 100});
    auto& image = controls.gameObject().AddComponent<engine::Image>();
    auto& visibility = controls.gameObject().AddComponent<PositionControlsVisibility>();
    visibility.contentObj = &content;
    visibility.distanceToFull = GetParam().distance;
    // Clear and full differ in alpha alone, so the alpha read back is the faded fraction itself.
    visibility.clearColor = Color(1, 1, 1, 0);
    visibility.fullColor = Color(1, 1, 1, 1);
    runtime.Step();
    visibility.UpdateVisibility();
    EXPECT_NEAR(image.color().a, GetParam().alpha, 1e-5);
}

// Alpha is y / distance held between 0 and 1: 100 / 400 = 0.25, 800 / 400 = 2 becomes 1, and -50
// becomes 0. A distance of 0 acts as a switch: y = 10 shows the controls fully, y = 0 keeps them
// clear.
INSTANTIATE_TEST_SUITE_P(Positions, VisibilityCases,
                         ::testing::Values(VisibilityCase{0, 400, 0}, VisibilityCase{100, 400, 0.25f},
                                           VisibilityCase{800, 400, 1}, VisibilityCase{-50, 400, 0},
                                           VisibilityCase{10, 0, 1}, VisibilityCase{0, 0, 0}));

TEST_F(PositionControlsVisibilityTest, ARecycledListsContentIsItsVerticalLayout) {
    RectTransform& list = Rect("List", {100, 400});
    RectTransform& inner = Rect("Content", {100, 1000}, &list.gameObject());
    inner.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    inner.SetAnchoredPosition({0, 200});
    auto& image = list.gameObject().AddComponent<engine::Image>();
    auto& visibility = list.gameObject().AddComponent<PositionControlsVisibility>();
    visibility.isRecycledList = true;
    visibility.clearColor = Color(1, 1, 1, 0);
    runtime.Step();
    // Nothing here assigns contentObj, so the component must have found the child by the end of
    // the first step.
    EXPECT_EQ(visibility.contentObj.get(), &inner);
    visibility.UpdateVisibility();
    // Neither distanceToFull nor fullColor is set in this test, so the 0.5 at y = 200 depends on
    // their defaults, as with a distance of 400 and an alpha of 1.
    EXPECT_NEAR(image.color().a, 0.5f, 1e-5);
}

}  // namespace
