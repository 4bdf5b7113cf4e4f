// SPDX-License-Identifier: MIT
#include "engine/render/RichTextMarkup.h"

#include <gtest/gtest.h>

namespace engine::render::test {
namespace {

// Runs written as text, each styled run as [flags:text], flags b, i, c (colour), s<size>.
std::string Describe(const std::vector<StyledRun>& runs) {
    // Flags are added in the fixed order b, i, c, s, so the expected text does not depend on how
    // tags were nested: a run that is bold and italic is always "bi".
    std::string out;
    for (const auto& r : runs) {
        std::string flags;
        if (r.bold) flags += "b";
        if (r.italic) flags += "i";
        // Only the presence of a colour is written, not its value. Values are checked in the
        // colour tests below.
        if (r.color) flags += "c";
        if (r.size) flags += "s" + std::to_string(static_cast<int>(*r.size));
        // A run without any style is written bare, so neighbouring plain runs cannot be told from
        // a single one.
        out += flags.empty() ? r.text : "[" + flags + ":" + r.text + "]";
    }
    return out;
}

// Markup as typed and the runs expected from it, in the notation of Describe().
struct Case {
    const char* text;
    const char* runs;
};

class RichTextParseTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParseTest, SplitsIntoStyledRuns) {
    EXPECT_EQ(Describe(ParseRichText(GetParam().text)), GetParam().runs);
}

// Valid tags vanish into the style of their run, and an unclosed one holds to the end of the text.
// Unknown tags, stray closing tags and tags with a bad value stay as literal text; for a bad value
// the closing tag stays too.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(Case{"plain", "plain"}, Case{"a <b>bold</b> c", "a [b:bold] c"},
                      Case{"<b><i>both</i> b</b>", "[bi:both][b: b]"},
                      Case{"<color=#ff000080>red</color>", "[c:red]"}, Case{"<color=red>r</color>", "[c:r]"},
                      Case{"<size=40>big</size>", "[s40:big]"}, Case{"<size=\"12\">q</size>", "[s12:q]"},
                      Case{"<u>not a tag</u>", "<u>not a tag</u>"}, Case{"a < b > c", "a < b > c"},
                      Case{"stray </b> close", "stray </b> close"}, Case{"<b>unclosed", "[b:unclosed]"},
                      Case{"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>"},
                      Case{"<size=-3>x</size>", "<size=-3>x</size>"}, Case{"日本<b>語</b>", "日本[b:語]"},
                      Case{"", ""}));

TEST(RichTextColorTest, HexAndNamedColours) {
    // Hex 80 is 128, and without an alpha pair the colour is opaque.
    EXPECT_EQ(ParseRichTextColor("#ff8000"), Color(1, 128 / 255.f, 0, 1));
    EXPECT_EQ(ParseRichTextColor("#00000000"), Color(0, 0, 0, 0));
    EXPECT_EQ(ParseRichTextColor("white"), Color(1, 1, 1, 1));
    // The three-digit short form is refused, as is a name outside the known set.
    EXPECT_FALSE(ParseRichTextColor("#fff"));
    EXPECT_FALSE(ParseRichTextColor("chartreuse"));
}

TEST(RichTextParseTest, NestedColoursUseTheInnermost) {
    const auto runs = ParseRichText("<color=red>r<color=blue>b</color>r</color>");
    ASSERT_EQ(runs.size(), 3u);
    // The inner colour replaces the outer one, and closing it brings red back instead of clearing
    // the colour.
    EXPECT_EQ(runs[1].color, Color(0, 0, 1));
    EXPECT_EQ(runs[2].color, Color(1, 0, 0));
}

}  // namespace
}  // namespace engine::render::test
