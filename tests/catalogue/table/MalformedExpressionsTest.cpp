// SPDX-License-Identifier: MIT
// Expressions glued from random tokens either select rows or fail with the table's error, never worse.
#include <gtest/gtest.h>

#include <random>

#include "catalogue/table/DataTable.h"
#include "tests/catalogue/table/TableFixture.h"

namespace catalogue {
namespace {

// Checks how Select treats bad filter text. The first test glues one to eight random tokens
// together 4000 times and accepts either a result or an ExpressionError, without looking at the
// rows. The second uses Repeat to build deep or long expressions on both sides of the complexity
// limit.
TEST(MalformedExpressions, FailOnlyWithExpressionErrors) {
    auto table = testfix::LoadFixtureTable("en-US");
    const char* tokens[] = {
        "[EN Format]", "[hp]", "[quantity]", "[code]", "[nope]", "hp",     "'G'",   "'%G%'", "'[*]'",
        "'%0%1%'",     "''",   "'",          "12",     "-3",     "1.5",    "1e3",   "(",     ")",
        ",",           "=",    "<>",         "<",      ">=",     "AND",    "OR",    "NOT",   "LIKE",
        "IN",          "IS",   "NULL",       "TRUE",   "[",      "]",      "\\",    "`",     "\"",
        "!",           "&",    "#",          ".",      " ",      "\u3000", "\u00E9"};
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    std::mt19937 rng(20260101);
    int selected = 0, failed = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        int n = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k) {
            text += tokens[rng() % std::size(tokens)];
            if (rng() % 2) text += ' ';
        }
        try {
            table->Select(text);
            ++selected;
        } catch (const ExpressionError&) {
            ++failed;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "'" << text << "' threw " << e.what();
        }
    }
    // Both outcomes must occur, or the tokens would be testing only one path.
    EXPECT_GT(selected, 0);
    EXPECT_GT(failed, 0);
}

// Glue goes between pieces only: "x" three times with "," gives "x,x,x".
std::string Repeat(const std::string& piece, int times, const std::string& glue = "") {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? glue : "") + piece;
    return out;
}

TEST(MalformedExpressions, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
    auto table = testfix::LoadFixtureTable("en-US");
    // These stay within the limit and must still give correct rows: 99 parentheses, 300 joined
    // terms, 98 NOTs.
    EXPECT_EQ(table->Select(Repeat("(", 99) + "[hp] = 60" + Repeat(")", 99)).size(), 3u);
    EXPECT_EQ(table->Select(Repeat("[hp] > 0", 300, " AND ")).size(), 21u);
    EXPECT_EQ(table->Select(Repeat("NOT ", 98) + "[promo]").size(), 2u);
    // The same shapes, far enough over the limit that its exact value isn't fixed here.
    for (const std::string& text : {Repeat("(", 150) + "[hp] = 60" + Repeat(")", 150),
                                    Repeat("NOT ", 150) + "[promo]", Repeat("[hp] > 0", 5000, " AND ")}) {
        try {
            table->Select(text);
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const ExpressionError& e) {
            EXPECT_EQ(std::string(e.what()), "Expression is too complex.");
        }
    }
}

}  // namespace
}  // namespace catalogue
