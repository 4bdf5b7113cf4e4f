// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "catalogue/data/CardFormatChars.h"
#include "catalogue/data/CardFormatFlagsBuilder.h"
#include "catalogue/data/Errors.h"
#include "catalogue/data/FormatFlags.h"

namespace catalogue::DataAccess {
namespace {

using F = FormatFlags;

// Checks the conversions between format flags, their text form and the characters of a card's
// format string. Failures are compared through the parameter name of the out-of-range error,
// because these conversions put their whole explanation there; ParamOf runs a call and extracts
// it, while other exception types pass through and fail the test.
std::string ParamOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ArgumentOutOfRangeError& e) {
        return e.ParamName();
    }
    // A call that wrongly succeeds gives this text, so the comparison fails with a readable
    // message.
    return "<no error>";
}

TEST(FormatFlags, TextFormListsMembersInBitOrder) {
    struct Case {
        F flags;
        const char* text;
    };
    // Names follow bit order, so Promo | Basic_Energy lists Basic_Energy first. One unnamed bit
    // turns the whole value into a number: 0x800000001 is 34359738368 + 1, and the named lowest
    // bit is not listed separately.
    const Case cases[] = {
        {F::None, "None"},
        {F::Basic_Stage | F::Kind_04, "Basic_Stage, Kind_04"},
        {F::Promo | F::Basic_Energy, "Basic_Energy, Promo"},
        {F::Kind_33, "Kind_33"},
        {F::Kind_20 | F::Kind_34, "Kind_20, Kind_34"},
        {static_cast<F>(0x800000001), "34359738369"},  // a bit no member names
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.flags), c.text) << static_cast<std::int64_t>(c.flags);
}

TEST(FormatFlags, FormatTextGivesTheOrOfItsCharacters) {
    struct Case {
        const char* text;
        std::int64_t flags;
    };
    // 0 stands for 0x2 and G for 0x10, so 0G, G0 and G0G all give 0x12; order and repeats do not
    // matter. The two escaped texts are single characters of two bytes each, so the text has to be
    // decoded and not walked by byte.
    const Case cases[] = {
        {"", 0},
        {"0G", 0x12},
        {"G0", 0x12},
        {"G0G", 0x12},
        {"RO", 0x8001},
        {"\xC3\xA8", 0x200000000},
        {"\xC5\xA3", 0x400000000},
        {"*", 0x40000000},
        {"~&", 0x180000000},
        {"?.+", 0xE0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::int64_t>(CardFormatFlagsBuilder::GetFormatFlagsFromFormatString(c.text)),
                  c.flags)
            << c.text;
    EXPECT_EQ(CardFormatFlagsBuilder().Build("RO"), F::Basic_Energy | F::Promo);
}

TEST(FormatFlags, UnknownCharacterEndsTheConversion) {
    // The valid 0 at the start does not save a text with an unknown character later on, and a
    // lower-case g is unknown although G is mapped.
    const char* texts[] = {"e", "0e", "0 G", "g"};
    const char* chars[] = {"e", "e", " ", "g"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ParamOf([&] { CardFormatFlagsBuilder::GetFormatFlagsFromFormatString(texts[i]); }),
                  std::string("input character ") + chars[i] + " unrecognized.");
}

TEST(FormatFlags, ErrorMessageNamesTheParameterText) {
    try {
        CardFormatChars::ConvertFormatCharToFormatFlag(U'e');
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        // The explanation lands in the parameter slot of the general message, so the full text
        // wraps it in quotes.
        EXPECT_STREQ(e.what(),
                     "Specified argument was out of the range of valid values. (Parameter 'input character e "
                     "unrecognized.')");
    }
}

TEST(FormatFlags, EveryCharacterMapsBothWays) {
    EXPECT_EQ(CardFormatChars::mapping.size(), 34u);
    // Going both ways for each pair proves that no two characters share a flag and no two flags
    // share a character.
    for (const auto& [c, f] : CardFormatChars::mapping) {
        EXPECT_EQ(CardFormatChars::ConvertFormatCharToFormatFlag(c), f);
        EXPECT_EQ(CardFormatChars::ConvertFormatFlagToFormatChar(f), c);
    }
    EXPECT_EQ(CardFormatChars::Kind_33, U'\u00E8');
    EXPECT_EQ(CardFormatChars::Basic_Stage, U'0');
}

TEST(FormatFlags, FlagWithoutCharacterOrSeveralBitsFails) {
    // Kind_20 is a single named flag that has no character, None has no bit to convert, and 0x3
    // has two bits; all three end in the same kind of error, with the flags in text form.
    EXPECT_EQ(ParamOf([] { CardFormatChars::ConvertFormatFlagToFormatChar(F::Kind_20); }),
              "input Kind_20 not found or has multiple flags set");
    EXPECT_EQ(ParamOf([] { CardFormatChars::ConvertFormatFlagToFormatChar(F::None); }),
              "input None not found or has multiple flags set");
    EXPECT_EQ(ParamOf([] { CardFormatChars::ConvertFormatFlagToFormatChar(static_cast<F>(0x3)); }),
              "input Basic_Energy, Basic_Stage not found or has multiple flags set");
}

}  // namespace
}  // namespace catalogue::DataAccess
