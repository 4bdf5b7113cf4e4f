// SPDX-License-Identifier: MIT
#include "engine/render/PangoTextMeasurer.h"

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

// Checks the text sizes Pango reports, first by asking the measurer directly and then through
// labels that use it for their preferred size, ending with a drawn image that must stay inside the
// measured box. Request parses the markup and packs it with size, spacing and wrap width; a wrap
// of -1 means no wrapping. Most checks compare two measurements instead of fixed numbers, because
// the exact sizes depend on the installed font.
TextMeasureRequest Request(const std::string& markup, int size, float wrap = -1, float spacing = 1) {
    return {RichText::Parse(markup), size, spacing, wrap};
}

TEST(PangoTextMeasurerTest, SizesGrowWithTheFontAndTheText) {
    const PangoTextMeasurer m;
    const Vector2 small = m.Measure(Request("Hello", 14));
    const Vector2 large = m.Measure(Request("Hello", 28));
    const Vector2 longer = m.Measure(Request("Hello, world", 14));
    EXPECT_GT(small.x, 20);
    EXPECT_GT(small.y, 14);
    // Twice the font size should give twice the size; the tolerance leaves room for rounding of
    // glyph positions.
    EXPECT_NEAR(large.x / small.x, 2, 0.1);
    EXPECT_NEAR(large.y / small.y, 2, 0.1);
    // 12 characters against 5 would be about 2.4 times as wide if all were equal, so 1.8 allows
    // for narrow ones such as the comma and the space.
    EXPECT_GT(longer.x, small.x * 1.8f);
    EXPECT_FLOAT_EQ(longer.y, small.y);
}

TEST(PangoTextMeasurerTest, EmptyTextHasNoSize) {
    EXPECT_EQ(PangoTextMeasurer().Measure(Request("", 20)), Vector2());
}

TEST(PangoTextMeasurerTest, JapaneseUsesFullWidthGlyphs) {
    const PangoTextMeasurer m;
    const Vector2 kana = m.Measure(Request("カード", 20));
    EXPECT_NEAR(kana.x, 60, 3) << "three full-width characters of 20 units";
}

TEST(PangoTextMeasurerTest, WrappingAddsLinesAndLineFeedsBreakUnwrappedText) {
    const PangoTextMeasurer m;
    const Vector2 one = m.Measure(Request("alpha beta gamma delta", 16));
    // A little over half the unwrapped width. Breaks fall between words, so the text may need two
    // or three lines, and the check below accepts both.
    const Vector2 wrapped = m.Measure(Request("alpha beta gamma delta", 16, one.x / 2 + 5));
    EXPECT_LE(wrapped.x, one.x / 2 + 5);
    const float wrappedLines = wrapped.y / one.y;
    EXPECT_TRUE(wrappedLines > 1.95f && wrappedLines < 3.05f) << wrappedLines;
    const Vector2 lines = m.Measure(Request("alpha\nbeta\ngamma", 16));
    EXPECT_NEAR(lines.y / one.y, 3, 0.05);
    const Vector2 spaced = m.Measure(Request("alpha\nbeta\ngamma", 16, -1, 2));
    // The bound stays well below a full doubling, so it does not depend on how the spacing is
    // applied at the first or last line.
    EXPECT_GT(spaced.y, lines.y * 1.6f);
}

TEST(PangoTextMeasurerTest, RunStylesChangeTheSize) {
    const PangoTextMeasurer m;
    EXPECT_GT(m.Measure(Request("<b>Wide words</b>", 16)).x, m.Measure(Request("Wide words", 16)).x);
    // 40 against 16 is 2.5 times the size, and the tallest run sets the height of the line, so
    // more than double is expected.
    EXPECT_GT(m.Measure(Request("a<size=40>B</size>", 16)).y, m.Measure(Request("aB", 16)).y * 2);
}

class MeasuredLayoutTest : public RenderTest {
  protected:
    MeasuredLayoutTest() : RenderTest(300, 200) { PangoTextMeasurer::Install(); }
    // The measurer is shared by the whole process; clearing it keeps later tests from measuring
    // with Pango unawares.
    ~MeasuredLayoutTest() override { TextMeasurer::Set(nullptr); }
};

TEST_F(MeasuredLayoutTest, TextPreferredSizeIsWhatPangoMeasures) {
    Text& label = Label("Label", {0, 0, 200, 50}, "Measured text", 18);
    // Uses the default spacing and no wrapping, which must match what the label asks for;
    // otherwise the exact comparison fails.
    const Vector2 measured = PangoTextMeasurer().Measure(Request("Measured text", 18));
    EXPECT_FLOAT_EQ(label.preferredWidth(), measured.x);
    EXPECT_FLOAT_EQ(label.preferredHeight(), measured.y);
}

TEST_F(MeasuredLayoutTest, DrawnInkFitsTheMeasuredBox) {
    // A white ground, so that dark pixels in the image can be counted as ink of the text.
    Box("Paper", {0, 0, 300, 200}, Color(1, 1, 1));
    Text& label = Label("Label", {10, 100, 280, 60}, "Ink <b>stays</b> inside カード", 20);
    const float w = label.preferredWidth(), h = label.preferredHeight();
    const RgbaImage image = Draw();
    // The upper-left aligned text occupies [10, 10 + w] x [160 - h, 160].
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (PixelAt(image, x, y).r >= 128) continue;
            // One pixel of slack on every side allows for smoothed glyph edges.
            const bool in = x >= 9 && x <= 11 + w && y >= 159 - h && y <= 161;
            (in ? inside : outside)++;
        }
    }
    // Guards against an empty image, which would have no ink outside the box either and so pass
    // the check below.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::render::test
