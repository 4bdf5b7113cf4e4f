// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/table/DataTable.h"
#include "ui/search/QueryText.h"

namespace {

using catalogue::ColumnType;
using ui::search::NegatedQuery;

// Cards as (name, format characters, rarity sort value, number); a null rarity where the value is -1.
struct Card {
    const char* name;
    // A string of single characters, so one card can match several patterns: "1G" is found by both
    // '%1%' and '%G%'.
    const char* format;
    int rarity;
};

// Holds a small table on which expressions are run, so that a rewritten filter is judged by the
// rows it finds as well as by its text.
class QueryTextTest : public ::testing::Test {
  protected:
    QueryTextTest() {
        // Has to be the first column added, because Names reads column 0.
        const int name = table.AddColumn("EN Card Name", ColumnType::String);
        const int format = table.AddColumn("EN Format", ColumnType::String);
        const int rarity = table.AddColumn("Rarity Sort", ColumnType::Int32);
        for (const Card& c : kCards) {
            table.LoadString(name, c.name);
            table.LoadString(format, c.format);
            table.LoadValue<std::int32_t>(rarity, c.rarity);
            table.EndRow();
        }
    }
    // An empty filter gives every card. The result is sorted because set_difference needs sorted
    // input and the expected lists should not depend on row order.
    std::vector<std::string> Names(const std::string& filter) const {
        std::vector<std::string> out;
        for (const auto& row : table.Select(filter)) out.push_back(row.Text(0));
        std::sort(out.begin(), out.end());
        return out;
    }

    // Several names contain a wildcard, a bracket or a quote, so that typed text with these
    // characters has a card to find.
    static constexpr Card kCards[] = {{"Arbel", "0", 0},       {"Corix", "1G", 2},      {"Tonic", "I", 1},
                                      {"100% Juice", "I", 50}, {"Star*Fall", "2^", 80}, {"O'Neil", "S", 3},
                                      {"[Old] Map", "T", 1},   {"Fire Energy", "R", 0}, {"Boost", "N", 2}};
    catalogue::DataTable table;
};

TEST_F(QueryTextTest, NegationIsTheComplementAndReadsAsTheLanguageWritesIt) {
    struct Case {
        std::string expression;
        std::string negated;
    };
    // AND and OR swap as the NOT moves inwards. LIKE, IN and IS NULL take the NOT inside
    // themselves, while a plain comparison gets it in front. A NOT that is already there is
    // dropped.
    const std::vector<Case> cases = {
        {"[EN Format] LIKE '%0%' OR [EN Format] LIKE '%1%'",
         "[EN Format] NOT LIKE '%0%' AND [EN Format] NOT LIKE '%1%'"},
        {"[EN Format] NOT LIKE '%I%'", "[EN Format] LIKE '%I%'"},
        {"[EN Format] LIKE '%0%' AND [Rarity Sort] >= 2",
         "[EN Format] NOT LIKE '%0%' OR NOT [Rarity Sort] >= 2"},
        // OR inside AND keeps its parentheses once negated.
        {"([EN Format] LIKE '%R%' OR [EN Format] LIKE '%N%') AND [Rarity Sort] = 0",
         "[EN Format] NOT LIKE '%R%' AND [EN Format] NOT LIKE '%N%' OR NOT [Rarity Sort] = 0"},
        {"[EN Format] LIKE '%I%' AND ([Rarity Sort] = 1 OR [Rarity Sort] = 50)",
         "[EN Format] NOT LIKE '%I%' OR NOT [Rarity Sort] = 1 AND NOT [Rarity Sort] = 50"},
        // Words of the language inside values stay as they were.
        {"[EN Card Name] LIKE '%O''Neil%' OR [EN Card Name] = 'LIKE OR AND'",
         "[EN Card Name] NOT LIKE '%O''Neil%' AND NOT [EN Card Name] = 'LIKE OR AND'"},
        {"[EN Card Name] IN ('Tonic', 'Boost')", "[EN Card Name] NOT IN ('Tonic', 'Boost')"},
        {"NOT [Rarity Sort] < 2.5", "[Rarity Sort] < 2.5"},
        {"[Rarity Sort] IS NULL", "[Rarity Sort] IS NOT NULL"},
    };
    for (const Case& c : cases) {
        const std::string negated = NegatedQuery(c.expression);
        EXPECT_EQ(negated, c.negated) << c.expression;
        std::vector<std::string> all = Names(""), matched = Names(c.expression), rest;
        // The negated filter must find exactly the cards that the expression leaves out: IN
        // ('Tonic', 'Boost') matches two of the nine, so seven remain. No card here has a null
        // rarity, which a comparison and its negation would both miss.
        std::set_difference(all.begin(), all.end(), matched.begin(), matched.end(), std::back_inserter(rest));
        EXPECT_EQ(Names(negated), rest) << c.expression;
    }
}

TEST_F(QueryTextTest, TextThatDoesNotParseIsNegatedWhole) {
    // The LIKE has no value to compare with, so the text is kept as it is and wrapped in one NOT.
    EXPECT_EQ(NegatedQuery("[EN Format] LIKE"), "NOT ([EN Format] LIKE)");
}

TEST_F(QueryTextTest, TypedTextMatchesItselfInPatternsAndValues) {
    struct Case {
        std::string format;
        std::string typed;
        std::vector<std::string> found;
    };
    // In a pattern the typed % is escaped and finds "100% Juice"; after = it is an ordinary
    // character, and no card is named just "100%". Matching ignores case, so "[old]" finds "[Old]
    // Map".
    const std::vector<Case> cases = {
        {"[EN Card Name] LIKE '%{1}%'", "100%", {"100% Juice"}},
        {"[EN Card Name] LIKE '%{1}%'", "r*F", {"Star*Fall"}},
        {"[EN Card Name] LIKE '%{1}%'", "[old]", {"[Old] Map"}},
        {"[EN Card Name] LIKE '%{1}%'", "'", {"O'Neil"}},
        {"[EN Card Name] LIKE '{1}%'", "O'", {"O'Neil"}},
        {"[EN Card Name] = '{1}'", "O'Neil", {"O'Neil"}},
        {"[EN Card Name] = '{1}'", "100%", {}},
    };
    for (const Case& c : cases) {
        const std::string filter = ui::search::FillTypedText(c.format, "en", c.typed);
        EXPECT_EQ(Names(filter), c.found) << filter;
    }
}

TEST(ItemPlacesTest, AnItemIsAPatternOnlyInsideTheValueALikeComparesWith) {
    struct Case {
        const char* format;
        bool pattern;
    };
    // The LIKE must govern the very value that holds the item: an earlier LIKE 'x' does not count,
    // nor does a column called [LIKE]. One such place is enough even if the item also follows an
    // =, and lower-case like works too. Doubled braces are literal text, so '{{1}}' contains no
    // item.
    const Case cases[] = {
        {"[{0} Card Name] LIKE '%{1}%'", true},  {"[{0} Card Name] NOT LIKE '{1}%'", true},
        {"[EN Card #] = '{1}'", false},          {"[EN Card #] = '{1}' OR [{0} Card Name] like '%{1}'", true},
        {"[A] LIKE 'x' AND [B] = '{1}'", false}, {"[LIKE] = '{1}'", false},
        {"[{0} Card Name] LIKE '{{1}}'", false},
    };
    // Item 1 is the typed text; the {0} in the column names is not what is asked about.
    for (const Case& c : cases) EXPECT_EQ(ui::search::ItemIsLikePattern(c.format, 1), c.pattern) << c.format;
}

}  // namespace
