// SPDX-License-Identifier: MIT
#include "catalogue/table/TextComparison.h"

#include <gtest/gtest.h>

#include "catalogue/table/ExpressionError.h"
#include "catalogue/table/LikePattern.h"

namespace catalogue {
namespace {

// Checks that the ways of comparing text agree: direct comparison, the fold that gives equal texts
// equal bytes, and the sort keys whose byte order follows the collation. Tables of cases hold the
// expected answers, and the tests run each row through a TextComparison. The LIKE tests rest on
// the fold, since a compiled pattern is matched against a folded value and both must come from the
// same comparison.
struct Pair {
    const char* locale;
    const char* a;
    const char* b;
    bool equal;  // under ICU at secondary strength
};

// Each pair pins what ICU says, and the fold must say the same.
const Pair kPairs[] = {
    {"en_US", "abc", "ABC", true},
    {"en_US", "Card", "card  ", true},           // trailing spaces
    {"en_US", "card", "card\u3000", true},       // trailing ideographic space
    {"en_US", " card", "card", false},           // leading spaces count
    {"en_US", "caf\u00E9", "cafe\u0301", true},  // composed and decomposed
    {"en_US", "caf\u00E9", "cafe", false},       // accents count
    {"en_US", "CAF\u00C9", "caf\u00E9", true},
    {"en_US", "\u00E8", "e", false},
    {"en_US", "\u00C5", "A\u030A", true},
    {"en_US", "\u212B", "\u00C5", true},           // angstrom sign, canonically A with ring
    {"en_US", "\uFF21\uFF22\uFF23", "abc", true},  // full width
    {"en_US", "\uFF11\uFF12", "12", true},
    {"en_US", "\uFF76\uFF70\uFF84\uFF9E", "\u30AB\u30FC\u30C9", true},  // half-width katakana
    {"en_US", "\u304B\u30FC\u3069", "\u30AB\u30FC\u30C9", true},        // hiragana and katakana
    {"en_US", "\u3041", "\u3042", true},                                // small kana
    {"en_US", "\u304C", "\u304B", false},                               // voiced mark counts
    {"en_US", "\u30AC", "\u30AB\u3099", true},
    {"en_US", "soft\u00ADhyphen", "softhyphen", true},  // ignorable
    {"en_US", "zero\u200Bwidth", "zerowidth", true},
    {"en_US", "a\u0001b", "ab", true},
    {"en_US", "a b", "ab", false},
    {"en_US", "a\u00A0b", "a b", true},  // no-break space
    {"en_US", "Stra\u00DFe", "STRASSE", false},
    {"en_US", "\u00E6", "ae", false},
    {"en_US", "\uFB01", "fi", true},      // ligature
    {"en_US", "\u2460", "1", true},       // circled digit
    {"en_US", "\u03C2", "\u03C3", true},  // final sigma
    {"en_US", "12a", "12A", true},
    {"fr_FR", "c\u00F4te", "COTE", false},
    {"fr_FR", "c\u00F4te", "C\u00D4TE", true},
    {"ja", "\u304B\u30FC\u3069", "\u30AB\u30FC\u30C9", true},
    {"ja", "\uFF76", "\u304B", true},
    {"ja", "\uFF21", "a", true},
    {"de", "\u00FC", "ue", false},
    {"de", "\u00FC", "U\u0308", true},
};

TEST(TextComparison, FoldAgreesWithTheCollationOnTheTableOfCases) {
    for (const Pair& p : kPairs) {
        auto cmp = TextComparison::ForLocale(p.locale);
        EXPECT_EQ(cmp->Equal(p.a, p.b), p.equal) << p.locale << ": " << p.a << " | " << p.b;
        // The Append methods add to the end of the string they are given, so each text needs its
        // own empty one.
        std::string fa, fb;
        cmp->AppendFold(p.a, fa);
        cmp->AppendFold(p.b, fb);
        EXPECT_EQ(fa == fb, p.equal) << "fold, " << p.locale << ": " << p.a << " | " << p.b;
        std::string ka, kb;
        cmp->AppendSortKey(p.a, ka);
        cmp->AppendSortKey(p.b, kb);
        EXPECT_EQ(ka == kb, p.equal) << "sort key, " << p.locale << ": " << p.a << " | " << p.b;
    }
}

// Runs all 196 ordered pairs of the 14 words, so each pair is seen in both directions and each
// word is also compared with itself.
TEST(TextComparison, SortKeysOrderAsTheCollation) {
    auto cmp = TextComparison::ForLocale("en_US");
    const char* words[] = {"_x", "-y",  "1", "10",     "9", "a", "A2",
                           "a9", "a10", "b", "\u00E9", "e", "f", "\u304B"};
    for (const char* a : words) {
        for (const char* b : words) {
            std::string ka, kb;
            cmp->AppendSortKey(a, ka);
            cmp->AppendSortKey(b, kb);
            // std::string compares its bytes as unsigned values, which is the order the keys are
            // made for. Compare has to return exactly -1, 0 or 1 to equal this result.
            int byKey = ka < kb ? -1 : (ka > kb ? 1 : 0);
            EXPECT_EQ(byKey, cmp->Compare(a, b)) << a << " | " << b;
        }
    }
    // The second character decides: '1' sorts before '9', whatever number the digits form.
    EXPECT_LT(cmp->Compare("a10", "a9"), 0);  // no numeric ordering
    EXPECT_LT(cmp->Compare("e", "\u00E9"), 0);
    EXPECT_LT(cmp->Compare("\u00E9", "f"), 0);
}

// The soft hyphen adds nothing to a fold, so a character with it and the same character alone must
// give the same bytes. That lets the test compare the two routes for characters 1 to 127 without
// knowing the folded values.
TEST(TextComparison, AsciiFastPathMatchesTheFullFold) {
    auto cmp = TextComparison::ForLocale("en_US");
    for (int c = 1; c < 128; ++c) {
        std::string ascii(1, static_cast<char>(c));
        std::string viaAscii, viaFull;
        cmp->AppendFold(ascii, viaAscii);
        // A non-ASCII ignorable character sends the text through the full fold.
        cmp->AppendFold(ascii + "\u00AD", viaFull);
        if (c == ' ') continue;  // a trailing space falls away on the fast path only
        EXPECT_EQ(viaAscii, viaFull) << "character " << c;
    }
}

// Locale names are accepted with a hyphen and reported with an underscore.
TEST(TextComparison, ColumnNamesAndCurrentCulture) {
    TextComparison::SetCurrentLocale("ja-JP");
    EXPECT_EQ(TextComparison::Current()->Locale(), "ja_JP");
    TextComparison::SetCurrentLocale("C");
    EXPECT_EQ(TextComparison::Current()->Locale(), "en_US");  // the POSIX collation would count case
    EXPECT_TRUE(TextComparison::Current()->Equal("ABC", "abc"));
    // Comparing the pointers shows that both spellings lead to one shared object, not just to two
    // that behave alike.
    EXPECT_EQ(TextComparison::ForLocale("en-US").get(), TextComparison::ForLocale("en_US").get());
}

struct LikeCase {
    const char* pattern;
    const char* value;
    bool matches;
};

const LikeCase kLike[] = {
    {"%12%", "SV12", true},
    {"%12%", "1 2", false},
    {"12%", "12a", true},
    {"%12", "112", true},
    {"%12", "12a", false},
    {"[*]", "*", true},
    {"[*]", "**", false},
    {"%[*]%", "a*b", true},
    {"[%]", "%", true},
    {"[[]", "[", true},
    {"%?%", "a?b", true},
    {"%?%", "ab", false},
    {"%E%", "\u00E8", false},
    {"%e%", "E", true},
    {"cafe%", "cafe\u0301s", false},
    {"caf%", "cafe\u0301", true},
    {"%\u00E9", "cafe\u0301", true},
    {"%", "", true},
    {"", "  ", true},
    {"%0 ", "120 ", true},
    {"12 %", "12", false},
    {"12 %", "12 x", true},
    {"%ar%", "\uFF21\uFF32", true},
    {"%\u30AB%", "\u304B", true},
};

TEST(LikePattern, MatchesOnFoldedText) {
    auto cmp = TextComparison::ForLocale("en_US");
    for (const LikeCase& c : kLike) {
        auto p = filter::LikePattern::Compile(c.pattern, *cmp);
        std::string folded;
        // The value is folded here by the caller, as Matches does no folding for it. Compile got
        // the same comparison, so pattern and text are in the same form.
        cmp->AppendFold(c.value, folded);
        EXPECT_EQ(p.Matches(folded), c.matches) << "'" << c.value << "' LIKE '" << c.pattern << "'";
    }
}

// A % is allowed only at the ends of a pattern, a bracket must be closed and hold a single special
// character, and a bare * is refused. The message has to quote the pattern as the caller wrote it,
// not its folded form.
TEST(LikePattern, InvalidPatternsFailWithTheTableText) {
    auto cmp = TextComparison::ForLocale("en_US");
    for (const char* bad : {"%0%1%", "0%G", "[]", "[", "%[%", "[ab]", "[*", "a*b", "*a*b*"}) {
        try {
            filter::LikePattern::Compile(bad, *cmp);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // patterns are still tried.
            ADD_FAILURE() << bad << " compiled";
        } catch (const ExpressionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Error in Like operator: the string pattern '" + std::string(bad) + "' is invalid.");
        }
    }
}

}  // namespace
}  // namespace catalogue
