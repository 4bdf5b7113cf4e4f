// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "catalogue/manager/CardIdentifier.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "catalogue/manager/HiddenCardPatterns.h"
#include "catalogue/manager/ReleaseDate.h"

namespace {

using catalogue::ParseReleaseDate;
using core::MakeDateTime;

// Text without a zone is taken as UTC, and an offset is subtracted, which may change the day:
// 01:00+02:00 on 1 February is 23:00 on 31 January, and 22:00-05:00 is 03:00 on the next day.
// Fractions are cut to milliseconds, so .1234567 counts as 123. The slash form puts the month
// first, and 12 AM is hour 0.
TEST(ReleaseDateTest, AcceptedFormsReadAsUtc) {
    const std::vector<std::pair<std::string, core::DateTime>> cases = {
        {"2023-01-01", MakeDateTime(2023, 1, 1)},
        {"2023-02-01T09:30", MakeDateTime(2023, 2, 1, 9, 30)},
        {"2023-02-01T09:30:15", MakeDateTime(2023, 2, 1, 9, 30, 15)},
        {"2023-02-01T09:30:15.250", MakeDateTime(2023, 2, 1, 9, 30, 15) + std::chrono::milliseconds(250)},
        {"2023-02-01T09:30:15.1234567Z",
         MakeDateTime(2023, 2, 1, 9, 30, 15) + std::chrono::milliseconds(123)},
        {"2023-02-01T09:30:00Z", MakeDateTime(2023, 2, 1, 9, 30)},
        {"2023-02-01T09:30:00+02:00", MakeDateTime(2023, 2, 1, 7, 30)},
        {"2023-02-01T01:00:00+02:00", MakeDateTime(2023, 1, 31, 23, 0)},
        {"2023-02-01T22:00-05:00", MakeDateTime(2023, 2, 2, 3, 0)},
        {"2023-02-01 09:30:00", MakeDateTime(2023, 2, 1, 9, 30)},
        {"2/1/2023", MakeDateTime(2023, 2, 1)},
        {"12/25/2023 9:05", MakeDateTime(2023, 12, 25, 9, 5)},
        {"12/25/2023 21:05:09", MakeDateTime(2023, 12, 25, 21, 5, 9)},
        {"12/25/2023 9:05 PM", MakeDateTime(2023, 12, 25, 21, 5)},
        {"12/25/2023 12:00 AM", MakeDateTime(2023, 12, 25, 0, 0)},
        {"12/25/2023 12:00:30 PM", MakeDateTime(2023, 12, 25, 12, 0, 30)},
    };
    for (const auto& [text, expected] : cases) {
        // The result is optional, so it is asserted before it is dereferenced. The text is printed
        // to tell which row failed.
        auto parsed = ParseReleaseDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
}

// Near misses of the accepted forms: days and months that do not exist, single digits in the
// dashed form, a day in the month's place, an offset without two digits, and text after the zone.
// With AM or PM the hour must be 1 to 12, so both 13:00 PM and 0:30 AM fail.
TEST(ReleaseDateTest, OtherFormsAreParseFailures) {
    for (const std::string text :
         {"", "tomorrow", "2023-13-01", "2023-02-30", "2023-2-1", "01.02.2023", "2023-02-01T25:00",
          "2023-02-01T09:30+2", "25/12/2023", "12/25/2023 13:00 PM", "12/25/2023 0:30 AM",
          "2023-02-01T09:30:00Zjunk", "Feb 1 2023"}) {
        EXPECT_FALSE(ParseReleaseDate(text)) << text;
    }
}

// One key with the values expected from it. The index is the number inside cardId, so "12a" gives
// 12 and "003" gives 3, while cardId keeps its letter and zeros.
struct KeyCase {
    std::string key, fullId, setId, cardId;
    int index;
    bool alternate;
};

// The last underscore cuts off the language and the one before it the card, so whatever remains is
// the set, even with an underscore of its own: a_b_003_en belongs to a_b. Set ids are normalised
// on the way, SM1 to sm1 and xy.5 to xy-5. A trailing a marks alternate art.
TEST(CardIdentifierTest, KeysSplitIntoTheirParts) {
    const std::vector<KeyCase> cases = {
        {"sm1_12a_en", "sm1_12a", "sm1", "12a", 12, true},
        {"SM1_12_fr", "sm1_12", "sm1", "12", 12, false},
        {"xy.5_7_en", "xy-5_7", "xy-5", "7", 7, false},
        {"a_b_003_en", "a_b_003", "a_b", "003", 3, false},
    };
    for (const auto& c : cases) {
        const catalogue::CardIdentifier id(c.key);
        EXPECT_EQ(id.FullID, c.fullId) << c.key;
        EXPECT_EQ(id.SetID, c.setId) << c.key;
        EXPECT_EQ(id.CardID, c.cardId) << c.key;
        EXPECT_EQ(id.CardIndex, c.index) << c.key;
        EXPECT_EQ(id.IsAlternateArt, c.alternate) << c.key;
    }
    EXPECT_EQ(catalogue::CardIdentifier("sm1_12a_en").GetAssetBundleName(), "sm1_12a_en");
    // The key still says en, yet the bundle name must end in _ptbr: the language in use wins over
    // the one in the key, and it is lower-cased.
    catalogue::CatalogueLanguage::SetSource([] { return std::string("PTBR"); });
    EXPECT_EQ(catalogue::CardIdentifier("sm1_12a_en").GetAssetBundleName(), "sm1_12a_ptbr");
    // The source is static and this test has no fixture to clear it, so it is reset by hand for
    // the tests that follow.
    catalogue::CatalogueLanguage::SetSource({});
}

// Too few parts, an empty or non-numeric card, a letter other than a after the number, the letter
// without a number, and a space inside the number each throw instead of giving a half-filled
// identifier.
TEST(CardIdentifierTest, MalformedKeysFail) {
    for (const std::string key :
         {"sm1", "sm1_12", "sm1_x_en", "sm1__en", "sm1_12b_en", "sm1_a_en", "sm1_1 2_en"})
        EXPECT_THROW(catalogue::CardIdentifier{key}, std::invalid_argument) << key;
}

// Rarity can outweigh type: 0G with type W is Water at rarity U but Rainbow at RR. A longer format
// can change the rule, as 0GS with RU gives Supporter although its type Q has no material of its
// own. No rule matching gives nullopt, not an empty name.
TEST(ShaderMaterialTest, RuleByFormatRarityAndType) {
    struct Case {
        std::string format, rarity, type;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"0G", "RR", "W", "Rainbow"},   {"0G", "U", "W", "Water"},       {"1^", "C", "D", "Darkness"},
        {"2Y", "C", "Y", "Fairy"},      {"0\xC3\xA8", "C", "R", "Fire"}, {"0G", "U", "Q", std::nullopt},
        {"S", "RU", "", "Supporter"},   {"S", "RR", "", "Rainbow"},      {"S", "C", "", std::nullopt},
        {"T", "SR", "", "Item"},        {"I", "U", "", std::nullopt},    {"R", "SR", "", "Item"},
        {"1", "RR", "W", std::nullopt}, {"", "", "", std::nullopt},      {"0GS", "RU", "Q", "Supporter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue::DataRowWrapperExtensions::ShaderMaterialName(c.format, c.rarity, c.type),
                  c.expected)
            << c.format << " " << c.rarity << " " << c.type;
}

// The pattern is searched for, not matched against the whole text, so sm12 also hides sm125 and
// every card key that contains it. Text shorter than the pattern, such as sm1, stays visible. The
// images pattern needs text around the card number, so it hides cards without hiding the set
// itself.
TEST(HiddenPatternTest, MatchesAnywhereAndRespectsCase) {
    const catalogue::HiddenCardPattern set("sm12");
    EXPECT_TRUE(set.Matches("sm12"));
    EXPECT_TRUE(set.Matches("sm125"));
    EXPECT_TRUE(set.Matches("sm12_5_en"));
    EXPECT_FALSE(set.Matches("sm1"));
    const catalogue::HiddenCardPattern images("sm12_.*_en");
    EXPECT_TRUE(images.Matches("sm12_5_en"));
    EXPECT_FALSE(images.Matches("sm12"));
    const catalogue::HiddenCardPattern upper("SM12");
    EXPECT_FALSE(upper.Matches("sm12"));
}

// The unclosed bracket makes this an invalid expression. It is then compared as plain text, so it
// needs the bracket itself to be present: xsm1(2_en contains it, sm12 does not.
TEST(HiddenPatternTest, InvalidPatternHidesWhatSpellsItLiterally) {
    const catalogue::HiddenCardPattern broken("sm1(2");
    EXPECT_FALSE(broken.valid());
    EXPECT_NE(broken.error(), "");
    EXPECT_TRUE(broken.Matches("xsm1(2_en"));
    EXPECT_FALSE(broken.Matches("sm12"));
}

}  // namespace

#include "catalogue/data/CardDataPipelineTable.h"
#include "tools/cardtables/CardRowGenerator.h"
#include "tools/cardtables/CardTableWriter.h"

namespace {

TEST(DataRowWrapperExtensionsTest, ImageNamesUseTheParsedNumberAndTheLanguage) {
    cardtables::CardSetOptions options;
    options.setId = "SM1";
    options.cards = 27;
    auto data = cardtables::GenerateCardTable(options);
    const int nameColumn = data.ColumnIndex("FR Card Name");
    // Row 11 counts from zero and is card SM1_12. The name is changed before the table is written,
    // because the rows read below come from the written bytes. The quotes must be gone from the
    // localized name.
    data.rows[11][static_cast<std::size_t>(nameColumn)] = std::string("\"Quoted\" Name");
    catalogue::CardDataPipeline::CardDataTable table(cardtables::WriteCardTable(data));
    const auto rows = table.Select("");
    // The source answers in lower case, while the image names and folders below expect FR.
    catalogue::CatalogueLanguage::SetSource([] { return std::string("fr"); });
    using X = catalogue::DataRowWrapperExtensions;
    // Answers a plain pointer into rows, or null when the id is missing, so the result is valid
    // only as long as rows is.
    auto find = [&](const std::string& id) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->CardId() == id; });
        return it == rows.end() ? nullptr : it->get();
    };
    ASSERT_TRUE(find("SM1_12"));
    const auto& twelve = *find("SM1_12");
    ASSERT_EQ(twelve.CardNumber(), 12);
    EXPECT_EQ(X::GetLocalizedImageFileName(twelve), "SM1_12_FR");
    EXPECT_EQ(X::GetEnglishImageFileName(twelve), "SM1_12_EN");
    EXPECT_EQ(X::GetLocalizedThumbnailFilePath(twelve), "CardImages/Thumbnails/SM1/FR/");
    EXPECT_EQ(X::GetEnglishThumbnailFilePath(twelve), "CardImages/Thumbnails/SM1/EN/");
    EXPECT_EQ(X::GetLocalizedFullCardFilePath(twelve), "CardImages/FullCards/SM1/FR/");
    EXPECT_EQ(X::GetEnglishFullCardFilePath(twelve), "CardImages/FullCards/SM1/EN/");
    EXPECT_EQ(X::GetLocalizedCardName(twelve), "Quoted Name");
    // The alternate art 25a shares the image names of card 25.
    auto alternate =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->CardId() == "SM1_25a"; });
    // Checked before the double dereference below, which goes through the iterator and then
    // through the row pointer. The image name is built from the number 25 and not from the id,
    // which is why the letter disappears.
    ASSERT_NE(alternate, rows.end());
    EXPECT_EQ(X::GetLocalizedImageFileName(**alternate), "SM1_25_FR");
    catalogue::CatalogueLanguage::SetSource({});
}

}  // namespace
