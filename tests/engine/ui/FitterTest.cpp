// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

using Fit = ContentSizeFitter::FitMode;

// Checks two components that resize their own rectangle. ContentSizeFitter takes its size from
// layout content or text, and its results are read after a runtime step. AspectRatioFitter works
// from a ratio and, in some modes, the parent's size; its results are read with no step at all, so
// it has to act as soon as a setting or the parent changes.
class FitterTest : public UiTest {};

TEST_F(FitterTest, ContentSizeFitterTakesPreferredSizeOfAColumn) {
    RectTransform& column = Box("column", {0, 0, 300, 10});
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(5);
    // The last two values are the top and bottom padding, which enter the height sum below.
    group.SetPadding({2, 2, 3, 4});
    auto& fitter = column.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(Fit::PreferredSize);
    for (float h : {40.f, 60.f}) {
        auto& e = Box("row", &column.gameObject(), {0, 0, 10, 10}).gameObject().AddComponent<LayoutElement>();
        e.SetPreferredHeight(h);
    }
    runtime.Step();
    // Padding, rows and spacing add up to 112; the rows count with their preferred heights, not
    // their 10-unit boxes. The width stays at 300 because no horizontal fit was set.
    EXPECT_FLOAT_EQ(column.rect().height, 3 + 40 + 5 + 60 + 4);
    EXPECT_FLOAT_EQ(column.rect().width, 300);
}

// At font size 10 each of these characters is 5 units wide, so four give 20 and eight give 40. A
// new text or a new mode shows in the width after the next step. The minimum width of a text is 0,
// so MinSize collapses the label.
TEST_F(FitterTest, ContentSizeFitterFollowsItsTextAndMinSizeMode) {
    RectTransform& label = CreateUIObject("label", &canvasRect->gameObject());
    label.SetSizeDelta({100, 10});
    Text& text = label.gameObject().AddComponent<Text>();
    text.SetFontSize(10);
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(Fit::PreferredSize);
    text.SetText("abcd");
    runtime.Step();
    EXPECT_FLOAT_EQ(label.rect().width, 20);
    text.SetText("abcdefgh");
    runtime.Step();
    EXPECT_FLOAT_EQ(label.rect().width, 40);
    fitter.SetHorizontalFit(Fit::MinSize);
    runtime.Step();
    EXPECT_FLOAT_EQ(label.rect().width, 0);
}

struct AspectCase {
    const char* name;
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 parent;
    Vector2 expected;
};

class AspectFit : public FitterTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectFit, SizesTheRectangle) {
    const AspectCase& c = GetParam();
    RectTransform& parent = Box("parent", {0, 0, c.parent.x, c.parent.y});
    RectTransform& child = Box("child", &parent.gameObject(), {0, 0, 100, 50});
    auto& fitter = child.gameObject().AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(c.ratio);
    fitter.SetAspectMode(c.mode);
    EXPECT_NEAR(child.rect().width, c.expected.x, 1e-3f) << c.name;
    // Looser than the width check because one row expects 100000, where neighbouring float values
    // already lie about 0.008 apart.
    EXPECT_NEAR(child.rect().height, c.expected.y, 0.05f) << c.name;
}

using Mode = AspectRatioFitter::AspectMode;
// The ratio is width divided by height: a width of 100 at ratio 2 gives a height of 50. In a 400 x
// 200 parent at ratio 1, fitting inside gives 200 x 200, while enveloping covers the longer side
// with 400 x 400. A parent without area gives a zero size.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectFit,
    ::testing::Values(
        AspectCase{"width controls height", Mode::WidthControlsHeight, 2, {400, 400}, {100, 50}},
        AspectCase{"height controls width", Mode::HeightControlsWidth, 0.5f, {400, 400}, {25, 50}},
        AspectCase{"fit in wide parent", Mode::FitInParent, 1, {400, 200}, {200, 200}},
        AspectCase{"fit in tall parent", Mode::FitInParent, 2, {400, 400}, {400, 200}},
        AspectCase{"envelope parent", Mode::EnvelopeParent, 1, {400, 200}, {400, 400}},
        // A zero ratio is held at the smallest one rather than dividing by zero.
        AspectCase{"zero ratio", Mode::WidthControlsHeight, 0, {400, 400}, {100, 100000}},
        AspectCase{"parent of no height", Mode::FitInParent, 2, {400, 0}, {0, 0}},
        AspectCase{"parent of no size", Mode::EnvelopeParent, 2, {0, 0}, {0, 0}}));

TEST_F(FitterTest, AspectFitterFollowsItsParent) {
    RectTransform& parent = Box("parent", {0, 0, 400, 200});
    RectTransform& child = Box("child", &parent.gameObject(), {0, 0, 10, 10});
    auto& fitter = child.gameObject().AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(Mode::FitInParent);
    // Resizing the parent alone must update the child. The ratio is left at its default, which
    // gives a 100 x 100 square inside 100 x 300.
    parent.SetSizeDelta({100, 300});
    EXPECT_FLOAT_EQ(child.rect().width, 100);
    EXPECT_FLOAT_EQ(child.rect().height, 100);
}

}  // namespace
}  // namespace engine::test
