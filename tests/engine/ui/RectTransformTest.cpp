// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine::test {
namespace {

class RectTransformTest : public UiTest {};

// World coordinates are screen pixels from the lower-left corner, while rect() is measured from
// the pivot in the middle, hence the minimum of (-400, -300).
TEST_F(RectTransformTest, RootCanvasCoversTheScreen) {
    const auto corners = canvasRect->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(800, 600, 0));
    EXPECT_EQ(canvasRect->rect(), Rect(-400, -300, 800, 600));
}

// The canvas measures itself in units of screen size divided by scale, 400 / 2 = 200 by 300 / 2 =
// 150. Its scale brings the world corners back to the full 400 x 300 pixels.
TEST_F(RectTransformTest, RootCanvasFollowsScreenSizeAndScale) {
    Screen::SetSize(400, 300);
    canvas->SetScaleFactor(2);
    // The new size and scale are checked only after a frame has run.
    runtime.Step();
    EXPECT_EQ(canvasRect->rect().size(), Vector2(200, 150));
    const auto corners = canvasRect->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(400, 300, 0));
}

// One set of layout values and the screen rectangle it should give for a direct child of the
// canvas.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // in screen pixels: the canvas covers 800 x 600
};

class RectPlacementTest : public RectTransformTest, public ::testing::WithParamInterface<Placement> {};

// Every value is set explicitly, so no case depends on the defaults of a new object. The world
// rectangle is rebuilt from corner 0, the lower left, and corner 2, the upper right.
TEST_P(RectPlacementTest, WorldRectFollowsAnchorsAndPivot) {
    const Placement& p = GetParam();
    RectTransform& rect = CreateUIObject("child", &canvasRect->gameObject());
    rect.SetAnchorMin(p.anchorMin);
    rect.SetAnchorMax(p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetAnchoredPosition(p.anchoredPosition);
    rect.SetSizeDelta(p.sizeDelta);
    const auto c = rect.GetWorldCorners();
    EXPECT_EQ(Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y), p.expectedWorld);
}

// With stretched anchors sizeDelta is added to the anchored span: 800 - 20 = 780 and 600 - 40 =
// 560, centred to start at (10, 20). In UpperRightPivot the pivot lies at (790, 590) and the
// rectangle extends down and left from it to (690, 540). In PivotShiftsRect the upper-left corner
// sits at the centre (400, 300), so the rectangle hangs down to y = 200.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacementTest,
    ::testing::Values(
        Placement{"CentredDefault",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {100, 100},
                  {350, 250, 100, 100}},
        Placement{"LowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {10, 20, 50, 40}},
        Placement{"UpperRightPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        Placement{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        Placement{"StretchedOffset", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {5, 5, 800, 600}},
        Placement{"TopBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 500, 800, 100}},
        Placement{
            "PivotShiftsRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {400, 200, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each offset is measured from its own anchor corner, so negative maximum offsets move inwards:
// 800 - 30 = 770 and 600 - 40 = 560. Setting the second must leave the first unchanged.
TEST_F(RectTransformTest, OffsetsMoveEdgesIndependently) {
    RectTransform& rect = CreateUIObject("child", &canvasRect->gameObject());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.offsetMax(), Vector2(-30, -40));
    const auto c = rect.GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(10, 20, 0));
    EXPECT_EQ(c[2], Vector3(770, 560, 0));
}

// The child's size is derived from the parent's, so it is right immediately after the resize,
// without a frame.
TEST_F(RectTransformTest, StretchedChildFollowsParentResize) {
    RectTransform& parent = Box("parent", {0, 0, 200, 100});
    RectTransform& child = CreateUIObject("child", &parent.gameObject());
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    EXPECT_EQ(child.rect().size(), Vector2(200, 100));
    parent.SetSizeDelta({300, 50});
    EXPECT_EQ(child.rect().size(), Vector2(300, 50));
    EXPECT_EQ(child.GetWorldCorners()[2], Vector3(300, 50, 0));
}

// The anchors span half of the parent's 200, which is 100, so a width of 150 needs a sizeDelta of
// only 50. Vertically the anchors coincide and sizeDelta is the height itself.
TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForStretch) {
    RectTransform& parent = Box("parent", {0, 0, 200, 100});
    RectTransform& child = CreateUIObject("child", &parent.gameObject());
    child.SetAnchorMin({0.25f, 0});
    child.SetAnchorMax({0.75f, 0});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_EQ(child.sizeDelta(), Vector2(50, 30));
    EXPECT_EQ(child.rect().size(), Vector2(150, 30));
}

// The inset counts inwards from the named edge: the top lies at 100 - 10 = 90 and the bottom at 90
// - 30 = 60. Each call settles one axis and must keep the other.
TEST_F(RectTransformTest, InsetFromTopEdgePlacesBelowTheTop) {
    RectTransform& parent = Box("parent", {0, 0, 200, 100});
    RectTransform& child = CreateUIObject("child", &parent.gameObject());
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 40);
    const auto c = child.GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(5, 60, 0));
    EXPECT_EQ(c[2], Vector3(45, 90, 0));
}

// Anchors and pivot are centred here, so the local and the anchored position are the same numbers,
// and the world centre is (400 + 10, 300 + 20).
TEST_F(RectTransformTest, PlainTransformMoveKeepsAnchoredPositionInStep) {
    RectTransform& rect = CreateUIObject("child", &canvasRect->gameObject());
    rect.SetLocalPosition({10, 20, 0});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rect.WorldCenter(), Vector2(410, 320));
}

TEST_F(RectTransformTest, ReparentingPlacesAgainstTheNewParent) {
    RectTransform& a = Box("a", {0, 0, 100, 100});
    RectTransform& b = Box("b", {500, 400, 200, 200});
    RectTransform& child = CreateUIObject("child", &a.gameObject());
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({10, 10});
    EXPECT_EQ(child.WorldCenter(), Vector2(100, 100));
    // Passing false keeps the anchored values and not the world position, so the child jumps from
    // a's upper-right corner to that of b, at (500 + 200, 400 + 200).
    child.gameObject().SetParent(&b.gameObject(), false);
    EXPECT_EQ(child.WorldCenter(), Vector2(700, 600));
}

TEST_F(RectTransformTest, ScaleShrinksWorldCornersAroundPivot) {
    RectTransform& rect = Box("box", {100, 100, 100, 100});
    rect.SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, this puts it at the box's centre, so the unscaled box still
    // covers 100 to 200 on both axes.
    rect.SetAnchoredPosition({150, 150});
    rect.SetLocalScale({0.5f, 0.5f, 1});
    const auto c = rect.GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(125, 125, 0));
    EXPECT_EQ(c[2], Vector3(175, 175, 0));
    EXPECT_TRUE(rect.ContainsWorldPoint({130, 170}));
    // This point lies in the unscaled box but outside the scaled one, which spans 125 to 175, so
    // the hit check has to take the scale into account.
    EXPECT_FALSE(rect.ContainsWorldPoint({110, 150}));
}

}  // namespace
}  // namespace engine::test
