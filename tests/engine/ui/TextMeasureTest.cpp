// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::test {
namespace {

// Checks the widths and heights that Text reports as preferred, mostly against the built-in
// estimate used while no measurer is installed. Each test makes a label with a font size of 20 and
// a chosen width, then compares its sizes with figures worked out by hand. The later tests install
// a measurer of their own, to see that it is asked and that its answers are kept until the text,
// the wrap width or the measurer changes.
class TextMeasureTest : public UiTest {
  protected:
    // The measurer is set through a static call and outlives the fixture, so one left installed
    // would answer in later tests.
    ~TextMeasureTest() override { TextMeasurer::Set(nullptr); }

    Text& MakeText(const std::string& s, float width) {
        RectTransform& rect = CreateUIObject("Label", &canvasRect->gameObject());
        // The width is where lines wrap; the height of 30 plays no part in the expected figures.
        rect.SetSizeDelta({width, 30});
        Text& text = rect.gameObject().AddComponent<Text>();
        text.SetFontSize(20);
        text.SetText(s);
        return text;
    }
};

TEST_F(TextMeasureTest, EstimateCountsVisibleCharactersOnly) {
    Text& text = MakeText("<b>ab</b>cd", 500);
    // Two bold letters a tenth wider, two plain ones, half an em each at 20.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 2 * 10 * 1.1f + 2 * 10);
    // One line is 1.2 times the font size: 20 * 1.2 = 24.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
}

TEST_F(TextMeasureTest, WideCharactersTakeAFullEm) {
    EXPECT_FLOAT_EQ(MakeText("カード", 500).preferredWidth(), 60);
}

TEST_F(TextMeasureTest, PreferredHeightWrapsAtOwnWidth) {
    Text& text = MakeText("aaaa bbbb cccc", 100);  // each word 40 wide, a space 10
    // Two words and a space take 90 of the 100; the third would make 140, so it moves to a second
    // line. The preferred width below ignores wrapping and stays at 140.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 24);
    EXPECT_FLOAT_EQ(text.preferredWidth(), 140);
    text.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
}

TEST_F(TextMeasureTest, LineFeedsAndSizeTagsSetLineHeights) {
    // Each line takes its height from its own font size: 20 gives 24 and 40 gives 48.
    EXPECT_FLOAT_EQ(MakeText("a\n<size=40>b</size>", 500).preferredHeight(), 24 + 48);
}

TEST_F(TextMeasureTest, WordLongerThanTheLineBreaksInside) {
    // Five letters of 10 fit a line, so twelve break as 5, 5 and 2.
    EXPECT_FLOAT_EQ(MakeText("aaaaaaaaaaaa", 50).preferredHeight(), 3 * 24);  // 120 wide in lines of 50
}

TEST_F(TextMeasureTest, InstalledMeasurerIsUsedAndRemovable) {
    struct Fixed : ITextMeasurer {
        // 77 is no multiple of the estimate's 24, so that height can only come from here.
        Vector2 Measure(const TextMeasureRequest& r) const override { return {r.wrapWidth, 77}; }
    };
    TextMeasurer::Set(std::make_shared<Fixed>());
    Text& text = MakeText("x", 123);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 77);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(text.rectTransform()), 77);
    TextMeasurer::Set(nullptr);
    // The text is untouched, so removing the measurer must itself drop the stored 77.
    EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
}

TEST_F(TextMeasureTest, SizesAreMeasuredOnceUntilSomethingChanges) {
    struct Counting : ITextMeasurer {
        // Measure is const, so the counter has to be mutable.
        mutable int calls = 0;
        Vector2 Measure(const TextMeasureRequest&) const override {
            ++calls;
            return {10, 10};
        }
    };
    auto counting = std::make_shared<Counting>();
    TextMeasurer::Set(counting);
    Text& text = MakeText("x", 100);
    text.preferredWidth();
    text.preferredWidth();
    text.preferredHeight();
    text.preferredHeight();
    // Width and height are measured separately, one call each; the repeats are answered from what
    // was stored.
    EXPECT_EQ(counting->calls, 2);
    text.SetText("y");
    text.preferredWidth();
    EXPECT_EQ(counting->calls, 3);
    text.rectTransform().SetSizeDelta({50, 30});  // a new wrap width
    text.preferredHeight();
    EXPECT_EQ(counting->calls, 4);
    TextMeasurer::Set(counting);  // a measurer installed again measures afresh
    text.preferredWidth();
    EXPECT_EQ(counting->calls, 5);
}

TEST_F(TextMeasureTest, RichTextOffShowsMarkupAsWritten) {
    Text& text = MakeText("<b>x</b>", 500);
    text.SetSupportRichText(false);
    // An assertion that stops the test, since the next line indexes the first run.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "<b>x</b>");
}

}  // namespace
}  // namespace engine::test
