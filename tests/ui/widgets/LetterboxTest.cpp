// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogCapture.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/widgets/CanvasLetterbox.h"
#include "ui/widgets/PanelLetterbox.h"
#include "ui/widgets/PanelLetterboxDependent.h"
#include "ui/widgets/RectTransformInitialSize.h"
#include "ui/widgets/RectTransformScaleMatcher.h"

namespace {

using widgets_test::WidgetTest;
using Region = PanelLetterbox::Region;

// Checks how panels are fitted to a band in the middle of the screen or to the bars around it, and
// how other objects follow them. PanelLetterbox sets the offsets of a stretched rectangle, its
// dependents move with that rectangle, and scale matchers compare a rectangle with its recorded
// first size. A new panel takes its place on the next step, so the screen, the region and the
// dependents are set up before it. World positions are in pixels, while offsets are in canvas
// units.
class LetterboxTest : public WidgetTest {
  protected:
    PanelLetterbox& Panel(Region region, const std::string& name = "Panel") {
        auto& panel = Stretched(name).gameObject().AddComponent<PanelLetterbox>();
        panel.SetRegion(region);
        return panel;
    }
};

// One screen with the offsets expected for one region. The insets are in pixels and the offsets in
// canvas units. The label becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct OffsetCase {
    const char* label;
    int width, height;
    engine::SafeArea::Insets insets;
    Region region;
    engine::Vector2 offsetMin, offsetMax;
};

class LetterboxOffsets : public LetterboxTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(LetterboxOffsets, FollowTheBand) {
    const OffsetCase& c = GetParam();
    // The screen is set before the panel exists, so the first fit already uses these sizes and
    // insets.
    SetScreen(c.width, c.height, c.insets);
    engine::LogCapture log;
    PanelLetterbox& panel = Panel(c.region);
    runtime.Step();
    const engine::RectTransform& rt = *panel.rectTransform;
    EXPECT_NEAR(rt.offsetMin().x, c.offsetMin.x, 1e-3);
    EXPECT_NEAR(rt.offsetMin().y, c.offsetMin.y, 1e-3);
    EXPECT_NEAR(rt.offsetMax().x, c.offsetMax.x, 1e-3);
    EXPECT_NEAR(rt.offsetMax().y, c.offsetMax.y, 1e-3);
}

// The band is twice as high as it is wide. Without insets that is 2160 of 2400 pixels, leaving 120
// at each end; the top and bottom insets are added to those strips. Side insets of 30 and 50
// narrow it to 1000, so it is 2000 high and leaves 200 pixels, or 160 units at 1.25 pixels a unit.
// Horizontally the insets count as units without that division: the left bar ends 1080 - 30 = 1050
// units from the right edge.
INSTANTIATE_TEST_SUITE_P(
    Bands, LetterboxOffsets,
    ::testing::Values(
        // 1080 x 2400 without insets: t = 120, b = 2280, 96-unit strips at RY = 1920.
        OffsetCase{"CenterTall", 1080, 2400, {}, Region::Center, {0, 96}, {0, -96}},
        OffsetCase{"TopTall", 1080, 2400, {}, Region::Top, {0, 1824}, {0, 0}},
        OffsetCase{"BottomTall", 1080, 2400, {}, Region::Bottom, {0, 0}, {0, -1824}},
        // Wider than 1:2: the band lies beyond the screen, the bars get negative sizes.
        OffsetCase{"CenterWide", 1080, 1920, {}, Region::Center, {0, -120}, {0, 120}},
        OffsetCase{"TopWide", 1080, 1920, {}, Region::Top, {0, 2040}, {0, 0}},
        // Top inset 100, bottom 200: t = 320, b = 2180; the lower strip is 320 px (256 units) and the
        // upper one 220 px (176 units), not the other way round.
        OffsetCase{
            "CenterNotch", 1080, 2400, {.top = 100, .bottom = 200}, Region::Center, {0, 256}, {0, -176}},
        OffsetCase{"TopNotch", 1080, 2400, {.top = 100, .bottom = 200}, Region::Top, {0, 1744}, {0, 0}},
        OffsetCase{
            "BottomNotch", 1080, 2400, {.top = 100, .bottom = 200}, Region::Bottom, {0, 0}, {0, -1664}},
        OffsetCase{
            "CenterSides", 1080, 2400, {.left = 30, .right = 50}, Region::Center, {30, 160}, {-50, -160}},
        OffsetCase{"LeftSides", 1080, 2400, {.left = 30, .right = 50}, Region::Left, {0, 0}, {-1050, 0}},
        OffsetCase{"RightSides", 1080, 2400, {.left = 30, .right = 50}, Region::Right, {1030, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LetterboxTest, TheCentrePanelCoversExactlyTheBandOnScreen) {
    SetScreen(1080, 2400, {.top = 100, .bottom = 200});
    PanelLetterbox& panel = Panel(Region::Center);
    engine::LogCapture log;
    runtime.Step();
    // The canvas is scaled 2400 / 1920, so world units are pixels: the band runs from y 320 to y 2180.
    const auto corners = panel.rectTransform->GetWorldCorners();
    // Corner 0 is the lower left and corner 1 the upper left, so these two give the band's lower
    // and upper edge.
    EXPECT_NEAR(corners[0].y, 320, 0.01);
    EXPECT_NEAR(corners[1].y, 2180, 0.01);
    // World y grows upwards, so top holds the smaller value here, the band's lower edge, and
    // bottom the larger one.
    EXPECT_EQ(panel.top, 320);
    EXPECT_EQ(panel.bottom, 2180);
}

TEST_F(LetterboxTest, ChangingTheRegionReappliesTheBand) {
    PanelLetterbox& panel = Panel(Region::Center);
    engine::LogCapture log;
    runtime.Step();
    panel.SetRegion(Region::Top);
    // No step is needed after SetRegion once the panel has started. The top bar begins at 1920 -
    // 96 = 1824.
    EXPECT_NEAR(panel.rectTransform->offsetMin().y, 1824, 1e-3);
}

TEST_F(LetterboxTest, ARegionSetWhileAViewIsBuiltAppliesWhenThePanelStarts) {
    PanelLetterbox* panel = nullptr;
    // While a scene is built nothing has woken yet, the native bridge included.
    runtime.world().RegisterScene("Built", [&](engine::Scene&) {
        engine::RectTransform& rect = ui::kit::Stretched("Panel", &canvasRect->gameObject());
        panel = &rect.gameObject().AddComponent<PanelLetterbox>();
        // The panel has not woken yet and has no rectTransform, so SetRegion can do no more than
        // keep the region for later.
        panel->SetRegion(Region::Top);
    });
    // Additive loading keeps the fixture's scene, whose canvas is the panel's parent.
    runtime.world().LoadSceneNow("Built", engine::LoadSceneMode::Additive);
    runtime.Step();
    ASSERT_TRUE(panel->rectTransform);
    EXPECT_NEAR(panel->rectTransform->offsetMin().y, 1824, 1e-3);
}

TEST_F(LetterboxTest, ARegionOutsideTheTableOnlyMovesTheDependents) {
    // The value 9 matches no region, so no offsets are applied and the panel stays stretched over
    // the whole canvas.
    PanelLetterbox& panel = Panel(static_cast<Region>(9));
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPosition({540, 600, 0});
    auto& dependent = marker->AddComponent<PanelLetterboxDependent>();
    dependent.region = PanelLetterboxDependent::Region::Bottom;
    panel.dependentObjects.push_back(&dependent);
    engine::LogCapture log;
    runtime.Step();
    EXPECT_EQ(panel.rectTransform->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(panel.rectTransform->offsetMax(), engine::Vector2(0, 0));
    // The band is worked out even though no region makes use of it.
    EXPECT_EQ(panel.top, 120);
    // The dependent is still updated, but the current rectangle equals the original one, so its
    // share of 600 / 2400 leads back to 600.
    EXPECT_NEAR(marker->transform().position().y, 600, 0.01);
    EXPECT_EQ(panel.currentWorldRect, panel.originalWorldRect);
}

TEST_F(LetterboxTest, AScreenWithoutSizeLeavesTheOffsetsAlone) {
    // A screen of 0 x 0 has no proportions to derive a band from; the offsets must stay at the
    // zeros of a stretched rectangle.
    SetScreen(0, 0);
    PanelLetterbox& panel = Panel(Region::Center);
    engine::LogCapture log;
    runtime.Step();
    EXPECT_EQ(panel.rectTransform->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(panel.rectTransform->offsetMax(), engine::Vector2(0, 0));
}

TEST_F(LetterboxTest, APanelWithoutACanvasScalerSaysSo) {
    // Created without a parent, so there is no canvas scaler above it to be found.
    engine::RectTransform& loose = engine::CreateUIObject("Loose");
    auto& panel = loose.gameObject().AddComponent<PanelLetterbox>();
    engine::LogCapture log;
    runtime.Step();
    EXPECT_TRUE(log.Contains("PanelLetterbox Loose has no canvas scaler."));
    // The missing scaler is reported, yet the four world corners are still taken.
    EXPECT_EQ(panel.currentWorldRect.size(), 4u);
}

TEST_F(LetterboxTest, ABottomDependentKeepsItsShareOfThePanelsHeight) {
    PanelLetterbox& panel = Panel(Region::Center);
    // A quarter of the way up the canvas (2400 px high), in the middle horizontally.
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // Placed before the step, because the share is measured against the panel as it was before the
    // fit: 600 / 2400 = 0.25.
    marker->transform().SetPosition({540, 600, 5});
    auto& dependent = marker->AddComponent<PanelLetterboxDependent>();
    dependent.region = PanelLetterboxDependent::Region::Bottom;
    panel.dependentObjects.push_back(&dependent);
    engine::LogCapture log;
    runtime.Step();
    // The band is 120..2280: a quarter of the way is 120 + 0.25 * 2160.
    const engine::Vector3 p = marker->transform().position();
    EXPECT_NEAR(p.y, 660, 0.01);
    // The Bottom region works on the height alone, so x and z keep their values.
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.z, 5);
}

TEST_F(LetterboxTest, ACornerDependentFollowsBothAxes) {
    SetScreen(1080, 2400, {.left = 30, .right = 50});
    PanelLetterbox& panel = Panel(Region::Center);
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // The marker sits on the canvas corner, a share of 0 on both axes, so it has to land on the
    // panel's own lower left corner.
    marker->transform().SetPosition({0, 0, 0});
    auto& dependent = marker->AddComponent<PanelLetterboxDependent>();
    dependent.region = PanelLetterboxDependent::Region::BottomLeft;
    panel.dependentObjects.push_back(&dependent);
    engine::LogCapture log;
    runtime.Step();
    // Offsets are in reference units and the canvas has 1.25 pixels a unit: 30 units in, 160 up.
    const engine::Vector3 p = marker->transform().position();
    // 30 * 1.25 = 37.5 and 160 * 1.25 = 200.
    EXPECT_NEAR(p.x, 37.5, 0.01);
    EXPECT_NEAR(p.y, 200, 0.01);
}

TEST_F(LetterboxTest, CornerArraysOfAnotherSizeAreErrors) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    auto& dependent = marker->AddComponent<PanelLetterboxDependent>();
    engine::LogCapture log;
    // Three corners and then one: both setters insist on four and log an error for any other
    // number given here.
    dependent.SetBaseCorners({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    dependent.SetCurrentCorners({{0, 0, 0}});
    EXPECT_TRUE(
        log.Contains("PanelLetterboxDependent.SetBaseCorners() requires input with exactly 4 values"));
    EXPECT_TRUE(
        log.Contains("PanelLetterboxDependent.SetCurrentCorners() requires input with exactly 4 values"));
}

TEST_F(LetterboxTest, AFlatBaseRectangleDoesNotMoveItsDependent) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPosition({3, 4, 0});
    auto& dependent = marker->AddComponent<PanelLetterboxDependent>();
    dependent.region = PanelLetterboxDependent::Region::BottomLeft;
    // Lets the dependent start at its place before any corners are handed to it.
    runtime.Step();
    // All corners coincide, so the base has neither width nor height and a share of it would mean
    // dividing by zero. The marker keeps its position on both axes.
    const std::vector<engine::Vector3> flat{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    dependent.SetBaseCorners(flat);
    dependent.SetCurrentCorners({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    EXPECT_EQ(marker->transform().position(), engine::Vector3(3, 4, 0));
}

TEST_F(LetterboxTest, AScaleMatcherFollowsTheSmallerRatio) {
    engine::RectTransform& outer = engine::CreateUIObject("Outer", &canvasRect->gameObject());
    outer.SetSizeDelta({400, 800});
    outer.SetLocalScale({2, 2, 2});
    auto& initial = outer.gameObject().AddComponent<RectTransformInitialSize>();
    // Records 400 x 800 as the size that later changes are measured against, so it has to run
    // before the resize below.
    initial.Initialize();
    engine::RectTransform& inner = engine::CreateUIObject("Inner", &outer.gameObject());
    auto& matcher = inner.gameObject().AddComponent<RectTransformScaleMatcher>();
    runtime.Step();
    // The matcher finds the recorded size on its parent by itself.
    ASSERT_EQ(matcher.initialSize(), &initial);
    outer.SetSizeDelta({400, 400});
    runtime.Step();
    // The width ratio is 400 / 400 = 1 and the height ratio 400 / 800 = 0.5. The smaller one,
    // times the outer scale of 2, gives 1.
    EXPECT_EQ(inner.localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(LetterboxTest, AScaleMatcherOverAnEmptyRectangleUsesTheOtherSide) {
    engine::RectTransform& outer = engine::CreateUIObject("Outer", &canvasRect->gameObject());
    outer.SetSizeDelta({0, 800});
    outer.gameObject().AddComponent<RectTransformInitialSize>().Initialize();
    engine::RectTransform& inner = engine::CreateUIObject("Inner", &outer.gameObject());
    inner.gameObject().AddComponent<RectTransformScaleMatcher>();
    runtime.Step();
    outer.SetSizeDelta({0, 200});
    runtime.Step();
    // A recorded width of 0 gives no usable ratio, so the height decides: 200 / 800 = 0.25.
    EXPECT_FLOAT_EQ(inner.localScale().x, 0.25f);
}

TEST_F(LetterboxTest, TheLetterboxPanelInitialisesItsSizeAndItsMatchers) {
    PanelLetterbox& panel = Panel(Region::Center);
    auto& initial = panel.gameObject().AddComponent<RectTransformInitialSize>();
    engine::RectTransform& inner = engine::CreateUIObject("Inner", &panel.gameObject());
    auto& matcher = inner.gameObject().AddComponent<RectTransformScaleMatcher>();
    engine::LogCapture log;
    runtime.Step();
    // Nothing in this test calls Initialize; the panel does it for the component beside it and
    // passes the result on to the matcher below.
    EXPECT_EQ(panel.initialSize.get(), &initial);
    EXPECT_EQ(matcher.initialSize(), &initial);
    // The size is recorded before the fit: the full canvas height of 1920, not the 1920 - 2 * 96 =
    // 1728 left afterwards.
    EXPECT_EQ(initial.rect().height, 1920);
}

TEST_F(LetterboxTest, CanvasLetterboxSwitchesItsBarsOn) {
    PanelLetterbox& topBar = Panel(Region::Top, "TopBar");
    // Starts switched off, so being active at the end can only come from the CanvasLetterbox.
    topBar.gameObject().SetActive(false);
    auto& box = engine::GameObject::Create("Letterbox")->AddComponent<CanvasLetterbox>();
    box.top = &topBar;
    engine::LogCapture log;
    runtime.Step();
    EXPECT_TRUE(topBar.gameObject().activeSelf());
}

}  // namespace
