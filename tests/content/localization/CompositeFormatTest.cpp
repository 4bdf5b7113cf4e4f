// SPDX-License-Identifier: MIT
#include "content/localization/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "content/localization/NumberFormat.h"
#include "engine/log/LogCapture.h"

namespace {

using content::CompositeFormat;
using content::FormatArg;

// Checks text formatting at two levels, through tables of inputs and exact results.
// CompositeFormat::Format takes a whole text with {index,alignment:format} items, while
// content::FormatValue turns one value into text by a single format. They report trouble
// differently: Format keeps the bad item as text and logs an error, and FormatValue returns
// nullopt. The log captures therefore matter as much as the returned text in the tests of whole
// texts.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Doubled braces stand for one literal brace and are taken from the left: "{{{0}}}" reads as an
// escaped brace, the item {0} and another escaped brace, giving "{7}". The same escape works
// inside an item's format, so "{0:{{0}}}" formats 5 with "{0}" and gives "{5}".
TEST(CompositeFormatTest, ItemsEscapesAndAlignment) {
    // Width counts characters, not bytes: "Ü" takes two bytes in UTF-8 but still gets two spaces
    // at width 3. A negative width pads on the right, and a text longer than its width is kept
    // whole, as "long" is at width 2. Arguments that no item uses are ignored.
    const Case cases[] = {
        {"Change the language to {0}?", {"Français"}, "Change the language to Français?"},
        {"{1} of {0}", {12, 3}, "3 of 12"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} is {0}", {7}, "{0} is 7"},
        {"{{{0}}}", {7}, "{7}"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0 , -4 :0.0}]", {2.5}, "[2.5 ]"},
        {"[{0,3}]", {"Ü"}, "[  Ü]"},
        {"[{0,2}]", {"long"}, "[long]"},
        {"{0:0}<size={1}>/{2:0}", {3.0f, 30, 12}, "3<size=30>/12"},
        {"{0:0}-{1:0}", {0.4, 99.5}, "0-100"},
        {"no items", {}, "no items"},
        {"{0:{{0}}}", {5}, "{5}"},
        {"", {1}, ""},
        {"{0} {1} {2} {3}", {true, false, std::string("x"), 'y'}, "True False x y"},
    };
    // One capture spans the whole table, so the count below shows that no row logged an error,
    // surplus arguments included.
    engine::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// A bad item does not stop the rest of the text. In "{ {0}" the lone brace is kept, reading goes
// on right behind it, and {0} still becomes 5.
TEST(CompositeFormatTest, BadItemsStayAsTextAndAreLogged) {
    // The error quotes the item as written, then the whole format, then the reason. An index or
    // width that is too large, such as 99999999999 or 5000, counts as malformed, while a
    // well-formed index without an argument gets its own message with the number given.
    const struct {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
        const char* error;
    } cases[] = {
        {"{1} cards",
         {5},
         "{1} cards",
         "Format item {1} left as text in \"{1} cards\": no argument 1 (1 given)"},
        {"{0} and {}", {5}, "5 and {}", "Format item {} left as text in \"{0} and {}\": malformed"},
        {"{x} {0}", {5}, "{x} 5", "Format item {x} left as text in \"{x} {0}\": malformed"},
        {"open {0", {5}, "open {0", "Format item { left as text in \"open {0\": malformed"},
        {"{ {0}", {5}, "{ 5", "Format item { left as text in \"{ {0}\": malformed"},
        {"a } b {0}",
         {5},
         "a } b 5",
         "Format item } left as text in \"a } b {0}\": a closing brace without its item"},
        {"{0,-} x", {5}, "{0,-} x", "Format item {0,-} left as text in \"{0,-} x\": malformed"},
        {"{0,5000}", {5}, "{0,5000}", "Format item {0,5000} left as text in \"{0,5000}\": malformed"},
        {"{-1}", {5}, "{-1}", "Format item {-1} left as text in \"{-1}\": malformed"},
        {"{0:D2}",
         {2.5},
         "{0:D2}",
         "Format item {0:D2} left as text in \"{0:D2}\": the format D2 does not suit its argument"},
        {"{0:Z}",
         {2},
         "{0:Z}",
         "Format item {0:Z} left as text in \"{0:Z}\": the format Z does not suit its argument"},
        {"{99999999999}",
         {1},
         "{99999999999}",
         "Format item {99999999999} left as text in \"{99999999999}\": malformed"},
    };
    for (const auto& c : cases) {
        // A new capture for each row makes the count of one below apply to that row alone.
        engine::LogCapture log;
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
        EXPECT_TRUE(log.Contains(c.error)) << c.format;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << c.format;
    }
}

TEST(CompositeFormatTest, NumberFormats) {
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3 and 0.125 gives 0.13. A value that
    // rounds to zero loses its sign. Each comma at the end of "0,," divides by a thousand, so
    // 1234567 becomes 1. With no format, a double shows up to 15 digits and a float 7, which is
    // why 1e14 stays plain while 1e15 and 1e7f turn to exponents. The largest 64-bit integers must
    // come out digit for digit, which a detour through double would spoil.
    const struct {
        FormatArg value;
        const char* format;
        const char* expected;
    } cases[] = {
        // custom
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},
        {3.0f, "0", "3"},
        {12, "0", "12"},
        {0.75, "0%", "75%"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "#,#", "1,234,567"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {7, "000", "007"},
        {1.0, "0.##", "1"},
        {1.0, "0.00", "1.00"},
        {1234567, "0,,", "1"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {5, "0;(0);zero", "5"},
        {5, "abc", "abc"},
        {1234, "00-00", "12-34"},
        {0.125, "0.00", "0.13"},
        {0.999, "0.00", "1.00"},
        // standard
        {42, "D5", "00042"},
        {-42, "D", "-42"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {3.14159, "F", "3.14"},
        {3.14159, "F0", "3"},
        {2.5, "F0", "3"},
        {1234.5, "N", "1,234.50"},
        {1234.5, "N0", "1,235"},
        {-1234.5, "N1", "-1,234.5"},
        {0.125, "P", "12.50 %"},
        {0.5, "P0", "50 %"},
        {1234.5678, "E2", "1.23E+003"},
        {0.00012, "e", "1.200000e-004"},
        {0.1f, "", "0.1"},
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.333333333333333"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {1e7f, "", "1E+07"},
        {0.00001, "G", "1E-05"},
        {0.0001, "G", "0.0001"},
        {3.14159, "G3", "3.14"},
        {-7, "", "-7"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
        {std::numeric_limits<double>::infinity(), "0", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {"text", "0.00", "text"},
    };
    for (const auto& c : cases) {
        auto text = content::FormatValue(c.value, c.format);
        // Reading an empty optional is undefined, so a refused format has to end the test before
        // the comparison.
        ASSERT_TRUE(text.has_value()) << c.format << " -> " << c.expected;
        EXPECT_EQ(*text, c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, FormatsThatDoNotSuitTheValue) {
    // Both formats work for whole numbers in the table above; a fractional value makes them
    // unsuitable.
    for (const char* format : {"D", "X2"})
        EXPECT_EQ(content::FormatValue(1.5, format), std::nullopt) << format;
    // One letter, with or without digits, is read as a standard format, so an unknown one is
    // refused. The longer "abc" above is custom text and passes through. F itself is known, but
    // not with a precision of 100.
    for (const char* format : {"C", "Q", "Z9", "F100"})
        EXPECT_EQ(content::FormatValue(1, format), std::nullopt) << format;
}

}  // namespace
