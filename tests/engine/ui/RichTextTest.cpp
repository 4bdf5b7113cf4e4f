// SPDX-License-Identifier: MIT
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Feeds markup to the rich text parser and compares the resulting runs, each a piece of text with
// its bold, italic, colour and size. The table covers valid tags, nesting, tags kept as literal
// text and tags left open. Two further tests cover stripping tags and joining equal runs.
struct ParseCase {
    const char* markup;
    std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs) << GetParam().markup;
}

// Expected for both the hex form and the colour name. Six hex digits leave alpha at 1; an
// eight-digit colour ending in 80 gives 128 / 255.
const Color kRed{1, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", {{"plain"}}}, ParseCase{"", {}},
        ParseCase{"a <b>bold</b> c", {{"a "}, {"bold", true}, {" c"}}},
        ParseCase{"<i>x</i>", {{"x", false, true}}}, ParseCase{"<b><i>both</i></b>", {{"both", true, true}}},
        ParseCase{"<color=#FF0000>r</color>", {{"r", false, false, kRed}}},
        ParseCase{"<color=red>r</color>", {{"r", false, false, kRed}}},
        ParseCase{"<color=#FF000080>h</color>", {{"h", false, false, Color{1, 0, 0, 128 / 255.f}}}},
        ParseCase{"<size=20>big</size>n", {{"big", false, false, std::nullopt, 20.f}, {"n"}}},
        ParseCase{"<size=10><size=20>in</size>out</size>",
                  {{"in", false, false, std::nullopt, 20.f}, {"out", false, false, std::nullopt, 10.f}}},
        // Tags that are not markup stay as text.
        ParseCase{"1 < 2 > 0", {{"1 < 2 > 0"}}}, ParseCase{"<u>x</u>", {{"<u>x</u>"}}},
        ParseCase{"</b>x", {{"</b>x"}}}, ParseCase{"<color=#GG0000>x", {{"<color=#GG0000>x"}}},
        ParseCase{"<size=-3>x", {{"<size=-3>x"}}}, ParseCase{"<size=abc>x", {{"<size=abc>x"}}},
        ParseCase{"<b", {{"<b"}}},
        // An unclosed tag styles the rest.
        ParseCase{"<b>open", {{"open", true}}}, ParseCase{"<B>x</B>", {{"x", true}}}));

// The final "<3" never closes, so it counts as text and survives.
TEST(RichText, StripTagsKeepsVisibleText) {
    EXPECT_EQ(RichText::StripTags("<b>Set</b> <color=#00FF00>12</color> <3"), "Set 12 <3");
}

// Closing and reopening the same style must not split the text into two runs.
TEST(RichText, MergesNeighbouringRunsOfOneStyle) {
    EXPECT_EQ(RichText::Parse("<b>a</b><b>b</b>"), (std::vector<TextRun>{{"ab", true}}));
}

}  // namespace
}  // namespace engine
