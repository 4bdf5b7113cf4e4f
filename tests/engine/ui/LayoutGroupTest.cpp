// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

// A child's rectangle in its parent's space, with the parent's lower-left corner as origin.
Rect InParent(const RectTransform& child) {
    // The child must sit under another RectTransform, because the result of parentRect() is
    // dereferenced without a check.
    const RectTransform* parent = child.parentRect();
    const Rect pr = parent->rect();
    const auto c = child.GetLocalCorners();
    // localPosition is the child's pivot measured from the parent's pivot, and the corners are
    // measured from the child's pivot, so their sum is a corner seen from the parent's pivot.
    // Subtracting the parent's rectangle minimum moves the origin to its lower-left corner. With a
    // parent whose xMin is -200, a child at local x -170 whose corner is at -25 gives -170 - 25 +
    // 200 = 5.
    const Vector3 origin = child.localPosition();
    return {origin.x + c[0].x - pr.xMin(), origin.y + c[0].y - pr.yMin(), c[2].x - c[0].x, c[2].y - c[0].y};
}

// Each test builds one group with Group(), adds children with Child(), lays them out and reads the
// result through InParent(). The three helpers share groupRect, so Group() has to come first.
class LayoutGroupTest : public UiTest {
  protected:
    // Puts the layout component G on a box placed at r and returns the component, while the box's
    // rectangle is remembered for Child() and Layout(). A second call would point both helpers at
    // the newer group.
    template <class G>
    G& Group(Rect r) {
        RectTransform& rect = Box("group", r);
        groupRect = &rect;
        return rect.gameObject().AddComponent<G>();
    }
    // The size goes into sizeDelta, so it matters on an axis where the group leaves the child's
    // size alone. Where the group controls the axis, the size comes from what the child's layout
    // components report, which is why many tests pass zeros.
    RectTransform& Child(const std::string& name, Vector2 size) {
        RectTransform& c = CreateUIObject(name, &groupRect->gameObject());
        c.SetSizeDelta(size);
        return c;
    }
    // Lays out at once, without running a frame. Tests about when a layout happens call
    // runtime.Step() instead.
    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect); }

    // Null until Group() has run; Child() and Layout() dereference it.
    RectTransform* groupRect = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalWithoutControlKeepsSizesAndAppliesSpacingAndPadding) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 400, 100});
    // Control and forced expansion are on by default, as the tests that leave them alone show, so
    // all four are switched off to let the children keep their own sizes.
    g.SetChildControlWidth(false);
    g.SetChildControlHeight(false);
    g.SetChildForceExpandWidth(false);
    g.SetChildForceExpandHeight(false);
    g.SetSpacing(10);
    // The order is left, right, top, bottom: 5 from the left edge and 7 from the top.
    g.SetPadding({5, 0, 7, 0});
    RectTransform& a = Child("a", {50, 20});
    RectTransform& b = Child("b", {60, 30});
    Layout();
    // The y axis points up, so the top padding is taken from the group's height: 100 - 7 - 20 = 73
    // for a and 100 - 7 - 30 = 63 for b. Along the row, b starts at 5 + 50 + 10 = 65.
    EXPECT_EQ(InParent(a), Rect(5, 73, 50, 20));
    EXPECT_EQ(InParent(b), Rect(65, 63, 60, 30));
    // Widths add up along the row with one gap between two children, while across it only the
    // tallest child counts.
    EXPECT_FLOAT_EQ(g.preferredWidth(), 5 + 50 + 10 + 60);
    EXPECT_FLOAT_EQ(g.preferredHeight(), 7 + 30);
}

// One alignment and the place it should give a 100 x 20 child in a 400 x 100 group, measured from
// the group's lower-left corner.
struct AlignmentCase {
    const char* name;
    TextAnchor alignment;
    Rect expected;
};

class HorizontalAlignmentTest : public LayoutGroupTest,
                                public ::testing::WithParamInterface<AlignmentCase> {};

// The child leaves 300 units spare across and 80 upwards. The alignment decides how much of that
// lies before it: half gives (150, 40) for MiddleCenter, all of the width and none of the height
// gives (300, 0) for LowerRight.
TEST_P(HorizontalAlignmentTest, ChildAlignmentPlacesTheRowInTheSpareSpace) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 400, 100});
    g.SetChildControlWidth(false);
    g.SetChildControlHeight(false);
    g.SetChildForceExpandWidth(false);
    g.SetChildForceExpandHeight(false);
    g.SetChildAlignment(GetParam().alignment);
    RectTransform& a = Child("a", {100, 20});
    Layout();
    EXPECT_EQ(InParent(a), GetParam().expected);
}

// The generator turns each case's name into the test's suffix, so names must be unique and use
// only characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Alignments, HorizontalAlignmentTest,
    ::testing::Values(AlignmentCase{"UpperLeft", TextAnchor::UpperLeft, {0, 80, 100, 20}},
                      AlignmentCase{"MiddleCenter", TextAnchor::MiddleCenter, {150, 40, 100, 20}},
                      AlignmentCase{"LowerRight", TextAnchor::LowerRight, {300, 0, 100, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// Relies on the defaults for control and expansion. The children ask for nothing, so the whole 300
// is spare and each gets 300 / 3 = 100, while the controlled height fills the group's 50.
TEST_F(LayoutGroupTest, ForceExpandSharesSpareWidthAndControlledHeightFills) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 300, 50});
    // A gap would be taken off the width before it is shared, so zero keeps the shares at exactly
    // 100.
    g.SetSpacing(0);
    RectTransform& a = Child("a", {0, 0});
    RectTransform& b = Child("b", {0, 0});
    RectTransform& c = Child("c", {0, 0});
    Layout();
    EXPECT_EQ(InParent(a), Rect(0, 0, 100, 50));
    EXPECT_EQ(InParent(b), Rect(100, 0, 100, 50));
    EXPECT_EQ(InParent(c), Rect(200, 0, 100, 50));
}

// The preferred widths take 100 + 50 of the 400. The remaining 250 goes to the child with a
// flexible width, which ends at 50 + 250 = 300 and starts where the fixed one stops.
TEST_F(LayoutGroupTest, LayoutElementPreferredAndFlexibleSizesDecideWidths) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 400, 50});
    // With forced expansion on, the fixed child would take a share of the spare width too and not
    // stay at 100.
    g.SetChildForceExpandWidth(false);
    RectTransform& fixed = Child("fixed", {0, 0});
    fixed.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
    RectTransform& flexible = Child("flexible", {0, 0});
    auto& fe = flexible.gameObject().AddComponent<LayoutElement>();
    fe.SetPreferredWidth(50);
    fe.SetFlexibleWidth(1);
    Layout();
    EXPECT_FLOAT_EQ(InParent(fixed).width, 100);
    EXPECT_FLOAT_EQ(InParent(flexible).width, 300);
    EXPECT_FLOAT_EQ(InParent(flexible).x, 100);
}

// With 150 available, the group can grant (150 - 100) / (200 - 100) = 0.5 of the step from minimum
// to preferred, so each child gets 50 + 0.5 * (100 - 50) = 75.
TEST_F(LayoutGroupTest, NarrowGroupShrinksChildrenTowardsTheirMinimum) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 150, 50});
    g.SetChildForceExpandWidth(false);
    RectTransform& a = Child("a", {0, 0});
    auto& ea = a.gameObject().AddComponent<LayoutElement>();
    ea.SetMinWidth(50);
    ea.SetPreferredWidth(100);
    RectTransform& b = Child("b", {0, 0});
    auto& eb = b.gameObject().AddComponent<LayoutElement>();
    eb.SetMinWidth(50);
    eb.SetPreferredWidth(100);
    Layout();
    // Half way between the minimum total (100) and the preferred total (200).
    EXPECT_FLOAT_EQ(InParent(a).width, 75);
    // The second child begins exactly where the shrunk first one ends, so the two fill the 150
    // without overlap.
    EXPECT_FLOAT_EQ(InParent(b).x, 75);
}

// Only a and b take part. The other two are created between them, so a slot or a gap wrongly kept
// for either would push b further down.
TEST_F(LayoutGroupTest, VerticalStacksFromTheTopAndSkipsInactiveAndIgnoredChildren) {
    auto& g = Group<VerticalLayoutGroup>({0, 0, 200, 300});
    // Only the height is released from control. Width control and expansion stay on, which is how
    // children of width 0 end up 200 - 10 - 10 = 180 wide.
    g.SetChildControlHeight(false);
    g.SetChildForceExpandHeight(false);
    g.SetSpacing(5);
    g.SetPadding({10, 10, 20, 0});
    RectTransform& a = Child("a", {0, 40});
    RectTransform& hidden = Child("hidden", {0, 40});
    hidden.gameObject().SetActive(false);
    RectTransform& ignored = Child("ignored", {30, 30});
    // This child stays active, and the flag alone takes it out of the layout. Its size must still
    // be 30 x 30 afterwards, where a managed child would be widened to 180.
    ignored.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectTransform& b = Child("b", {0, 60});
    Layout();
    // Positions count down from the top: a sits at 300 - 20 - 40 = 240, and b at 240 - 5 - 60 =
    // 175.
    EXPECT_EQ(InParent(a), Rect(10, 240, 180, 40));
    EXPECT_EQ(InParent(b), Rect(10, 175, 180, 60));
    EXPECT_EQ(ignored.sizeDelta(), Vector2(30, 30));
    // The top padding, two heights and a single gap make 125; the hidden and ignored children add
    // neither height nor spacing.
    EXPECT_FLOAT_EQ(g.preferredHeight(), 20 + 40 + 5 + 60);
}

// The row has two roles: it is a child of the outer group and a group of its own. Its preferred
// height has to be worked out from the cell before the outer group can size it.
TEST_F(LayoutGroupTest, NestedGroupReportsItsPreferredSizeToTheOuterGroup) {
    auto& outer = Group<VerticalLayoutGroup>({0, 0, 200, 400});
    // Without this the row would be stretched to the outer height of 400 and its preferred height
    // would not show.
    outer.SetChildForceExpandHeight(false);
    RectTransform& row = Child("row", {0, 0});
    auto& inner = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // With height control off, the inner group takes the cell's own height of 70 as its preferred
    // height.
    inner.SetChildControlHeight(false);
    inner.SetChildForceExpandHeight(false);
    // Child() would parent the cell to the outer group, so it is created under the row directly.
    RectTransform& cell = CreateUIObject("cell", &row.gameObject());
    cell.SetSizeDelta({50, 70});
    Layout();
    EXPECT_FLOAT_EQ(InParent(row).height, 70);
    // The row hangs from the top at 400 - 70 = 330 and takes the full width of 200, as the outer
    // group still controls and expands widths.
    EXPECT_EQ(InParent(row), Rect(0, 330, 200, 70));
}

// One grid setup with the position expected for each child. expectedOrigins is indexed by child
// number, so it needs at least childCount entries in creation order.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int childCount;
    std::vector<Vector2> expectedOrigins;  // lower-left corners in the group
};

class GridLayoutTest : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

// Cells repeat every 100 + 10 = 110 units across and every 50 + 20 = 70 units down. The top row
// starts at y = 250 - 50 = 200 and the next one at 200 - 70 = 130.
TEST_P(GridLayoutTest, CellsFillFromTheStartCorner) {
    const GridCase& p = GetParam();
    auto& g = Group<GridLayoutGroup>({0, 0, 250, 250});
    g.SetCellSize({100, 50});
    g.SetSpacing({10, 20});
    g.SetConstraint(p.constraint);
    g.SetConstraintCount(p.count);
    g.SetStartCorner(p.corner);
    g.SetStartAxis(p.axis);
    std::vector<RectTransform*> cells;
    // The 1 x 1 size differs from the cell size on purpose: the grid has to replace it with 100 x
    // 50. Pointers are kept in creation order to match the expected origins.
    for (int i = 0; i < p.childCount; ++i) cells.push_back(&Child("c" + std::to_string(i), {1, 1}));
    Layout();
    for (int i = 0; i < p.childCount; ++i) {
        const Rect r = InParent(*cells[i]);
        // The streamed index tells which cell failed, since the loop uses the same checks for all
        // of them.
        EXPECT_EQ(r.size(), Vector2(100, 50)) << i;
        EXPECT_EQ(r.min(), p.expectedOrigins[i]) << i;
    }
}

// In FromUpperRight the first cell is at x = 110, not 150: two columns take up 210 units, and that
// block stays at the left of the 250 while the filling order inside it is mirrored. In
// VerticalFirst two rows fill downwards first, so the third child opens a second column at x =
// 110.
INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest,
                         ::testing::Values(
                             // Two columns fit in 250 (100 + 10 + 100).
                             GridCase{"FlexibleRows",
                                      GridLayoutGroup::Constraint::Flexible,
                                      0,
                                      GridLayoutGroup::Corner::UpperLeft,
                                      GridLayoutGroup::Axis::Horizontal,
                                      3,
                                      {{0, 200}, {110, 200}, {0, 130}}},
                             GridCase{"OneFixedColumn",
                                      GridLayoutGroup::Constraint::FixedColumnCount,
                                      1,
                                      GridLayoutGroup::Corner::UpperLeft,
                                      GridLayoutGroup::Axis::Horizontal,
                                      2,
                                      {{0, 200}, {0, 130}}},
                             GridCase{"FromUpperRight",
                                      GridLayoutGroup::Constraint::FixedColumnCount,
                                      2,
                                      GridLayoutGroup::Corner::UpperRight,
                                      GridLayoutGroup::Axis::Horizontal,
                                      3,
                                      {{110, 200}, {0, 200}, {110, 130}}},
                             GridCase{"VerticalFirst",
                                      GridLayoutGroup::Constraint::FixedRowCount,
                                      2,
                                      GridLayoutGroup::Corner::UpperLeft,
                                      GridLayoutGroup::Axis::Vertical,
                                      3,
                                      {{0, 200}, {0, 130}, {110, 200}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The row count follows from the width alone. 250 holds two columns because a third would need
// 320, and five children over two columns take three rows, so the preferred height is 190 although
// the group is only 10 high.
TEST_F(LayoutGroupTest, GridReportsRowsNeededForItsWidth) {
    auto& g = Group<GridLayoutGroup>({0, 0, 250, 10});
    g.SetCellSize({100, 50});
    g.SetSpacing({10, 20});
    for (int i = 0; i < 5; ++i) Child("c" + std::to_string(i), {1, 1});
    Layout();
    // Two columns, three rows.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*groupRect), 3 * 50 + 2 * 20);
}

// A change to the group only takes effect during the next frame. Each stage makes one change, runs
// a frame and checks the new widths.
TEST_F(LayoutGroupTest, ChangesAreLaidOutAfterLateUpdateOfTheFrame) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 300, 50});
    (void)g;
    RectTransform& a = Child("a", {0, 0});
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 300);
    RectTransform& b = Child("b", {0, 0});
    // Adding b has not moved anything yet; a still has the full width until the frame runs.
    EXPECT_FLOAT_EQ(InParent(a).width, 300);
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 150);
    EXPECT_FLOAT_EQ(InParent(b).x, 150);
    // An inactive child gives up its share, so a gets the full 300 back.
    b.gameObject().SetActive(false);
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 300);
    // Resizing the group itself also has to trigger a layout, with no change to its children.
    groupRect->SetSizeDelta({500, 50});
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 500);
}

// If the disabled group still ran, the second child would cut a to 150. Width 300 shows both that
// no new layout happens and that disabling does not undo the last one.
TEST_F(LayoutGroupTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 300, 50});
    RectTransform& a = Child("a", {0, 0});
    runtime.Step();
    g.SetEnabled(false);
    Child("b", {0, 0});
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 300);
}

TEST_F(LayoutGroupTest, LayoutElementChangeRelaysOutOnTheNextFrame) {
    auto& g = Group<HorizontalLayoutGroup>({0, 0, 400, 50});
    // Without forced expansion a is exactly as wide as its element asks, so every change of the
    // element can be read from the width.
    g.SetChildForceExpandWidth(false);
    RectTransform& a = Child("a", {0, 0});
    auto& element = a.gameObject().AddComponent<LayoutElement>();
    element.SetPreferredWidth(100);
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 100);
    element.SetPreferredWidth(150);
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 150);
    // A disabled element no longer counts. Nothing else on the child asks for a width, so it falls
    // to 0.
    element.SetEnabled(false);
    runtime.Step();
    EXPECT_FLOAT_EQ(InParent(a).width, 0);
}

// The builder runs when the template is instantiated. The row's children are created inside it,
// and the layout must work once the row hangs under the canvas.
TEST_F(LayoutGroupTest, TemplateBuiltRowIsLaidOutUnderItsNewParent) {
    runtime.world().RegisterTemplate("Row", [](GameObject& root) {
        RectTransform& rect = EnsureRectTransform(root);
        rect.SetSizeDelta({300, 40});
        root.AddComponent<HorizontalLayoutGroup>();
        // The creation order fixes the child indices, and GetChild(1) below relies on "right"
        // being the second.
        for (const char* name : {"left", "right"}) CreateUIObject(name, &root);
    });
    GameObject* row = runtime.world().Instantiate("Row", &canvasRect->gameObject());
    // Stops the test here if nothing was built, since row is dereferenced below.
    ASSERT_NE(row, nullptr);
    runtime.Step();
    auto& right = static_cast<RectTransform&>(row->GetChild(1)->transform());
    EXPECT_EQ(InParent(right), Rect(150, 0, 150, 40));
    // The row is centred on the 800 x 600 canvas and spans x from 250 to 550. Its right half runs
    // from 400 to 550, so its centre is at 475.
    EXPECT_EQ(right.WorldCenter(), Vector2(400 + 75, 300));
}

}  // namespace
}  // namespace engine::test
