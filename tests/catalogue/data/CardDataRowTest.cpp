// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "StreamFixtures.h"
#include "catalogue/data/BytesCardDataTableProvider.h"
#include "catalogue/data/CardDataRow.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {
namespace {

using namespace testing;
using cardtables::WriteCardTable;

// Tests the view that reads one card out of a table row: format flags, card number, set id, promo
// state and owned quantity. The helpers build a table from card specs, send it through the byte
// format and the provider, and keep the result in Loaded, which owns the table while rows are
// viewed. Values are worked out when asked for, so a bad cell fails the getter that reads it and
// leaves the others usable; a bad set id fails the construction of the view.
struct Loaded {
    std::unique_ptr<CardDataTable> table;
    // The index is the position in the table as written, not in key order, so row i matches the
    // i-th spec.
    CardDataRow Row(std::size_t i) const {
        return CardDataRow(table->GetLegacyDataTable().Row(i), table->CardSetID());
    }
};

Loaded Load(const CardTableData& t) {
    return {BytesCardDataTableProvider(WriteCardTable(t)).GetCardDataTable()};
}

Loaded Cards(const std::vector<CardSpec>& cards, const std::string& name = "SM1_en") {
    return Load(CardTable(name, cards));
}

// The id is built from the number, so cards in one table need different numbers to satisfy the
// key.
CardSpec Card(const std::string& number, CardTableCell format = std::string(),
              CardTableCell kind20 = std::string("N")) {
    return {std::string("SM1_") + number, number, format, kind20};
}

TEST(CardDataRow, FlagsFromFormatTextAndKind20Mark) {
    struct Case {
        CardTableCell format;
        CardTableCell kind20;
        std::int64_t flags;
    };
    // The format text and the mark are combined bit by bit: "0G" gives 0x12 and True adds
    // 0x100000, making 0x100012. The mark counts as set for y and true in any letter case; "yes",
    // "no" and null leave the bit clear.
    const Case cases[] = {
        {std::string(), std::string("Y"), 0x100000}, {std::string(), std::string("y"), 0x100000},
        {std::string("0"), std::string("no"), 0x2},  {std::string("0"), std::string("tRUe"), 0x100002},
        {std::string("0"), NullCell{}, 0x2},         {std::string("0G"), std::string("True"), 0x100012},
        {std::string(), std::string("N"), 0},        {std::string("RO"), std::string("yes"), 0x8001},
    };
    std::vector<CardSpec> specs;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        specs.push_back(Card(std::to_string(i + 1), cases[i].format, cases[i].kind20));
    const auto loaded = Cards(specs);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(static_cast<std::int64_t>(loaded.Row(i).CardFormat()), cases[i].flags) << i;
}

TEST(CardDataRow, CardNumberKeepsDigitsOnly) {
    struct Case {
        CardTableCell printed;
        std::int32_t number;  // 0: fails
        const char* error;
    };
    // Letters and outer spaces fall away, so "SV012" is 12. A dot does not: "1.5" fails instead of
    // becoming 15. With no digits left, or a null cell, the format error is raised, and one past
    // the largest Int32 gives the range error.
    const Case cases[] = {
        {std::string("12a"), 12, nullptr},
        {std::string("SV012"), 12, nullptr},
        {std::string("TG05"), 5, nullptr},
        {std::string(" 7 "), 7, nullptr},
        {std::string("2147483647"), 2147483647, nullptr},
        {std::string("1.5"), 0, "Input string was not in a correct format."},
        {std::string("SV"), 0, "Input string was not in a correct format."},
        {NullCell{}, 0, "Input string was not in a correct format."},
        {std::string("2147483648"), 0, "Value was either too large or too small for an Int32."},
    };
    std::vector<CardSpec> specs;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        specs.push_back({std::string("SM1_") + std::to_string(i), cases[i].printed});
    const auto loaded = Cards(specs);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CardDataRow row = loaded.Row(i);
        if (cases[i].error) {
            EXPECT_EQ(ErrorText([&] { row.CardNumber(); }), cases[i].error) << i;
            // The second call shows that a failed parse leaves no value behind that a later call
            // could return.
            EXPECT_EQ(ErrorText([&] { row.CardNumber(); }), cases[i].error) << "not cached " << i;
        } else {
            EXPECT_EQ(row.CardNumber(), cases[i].number) << i;
        }
    }
}

TEST(CardDataRow, SetIdFromTheGivenIdWithVariantsAsAlt) {
    const auto loaded = Cards({Card("1")}, "SMCardVariants_en");
    EXPECT_EQ(loaded.table->CardSetID(), "SMCardVariants");
    const CardDataRow row = loaded.Row(0);
    // The variants table gets the set id SMALT, which then splits into the series "sm" and the
    // ordinal "ALT".
    EXPECT_EQ(row.CardSetID(), "SMALT");
    EXPECT_EQ(row.CardSeriesID(), "sm");
    EXPECT_EQ(row.CardSeriesOrdinal(), "ALT");
    EXPECT_EQ(row.languageCode(), "en");
    EXPECT_EQ(CardDataRow::GetLanguageCodeFromSourceDataRow(row.GetDeprecatedSourceDataRow()), "en");
}

TEST(CardDataRow, InvalidSetIdFailsConstruction) {
    const auto loaded = Cards({Card("1")}, "123_en");
    try {
        // The table itself loaded without complaint; the error comes from building the view.
        loaded.Row(0);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "Invalid card set ID: 123");
    }
}

TEST(CardDataRow, PromoByFlagOrByQvtSeries) {
    const auto promoFlag = Cards({Card("1", std::string("0O")), Card("2", std::string("0"))});
    EXPECT_TRUE(promoFlag.Row(0).IsPromo());
    EXPECT_FALSE(promoFlag.Row(1).IsPromo());
    // This card's format has no promo mark, so the series alone makes it a promo. The series is
    // compared in lower case with the set's trailing number removed: XYqVt2 gives xyqvt.
    const auto qvt = Cards({Card("1", std::string("0"))}, "XYqVt2_en");
    EXPECT_EQ(qvt.Row(0).CardSeriesID(), "xyqvt");
    EXPECT_TRUE(qvt.Row(0).IsPromo());
}

// The quantity is stored in the table's row, not in the view, so a change made through one view
// shows in another view of that row and leaves other rows alone.
TEST(CardDataRow, OwnedCountIsSharedByEveryViewOfTheRow) {
    const auto loaded = Cards({Card("12"), Card("12a")});
    const CardDataRow a = loaded.Row(0);
    const CardDataRow b = loaded.Row(0);
    EXPECT_EQ(a.OwnedQuantity(), 0);
    a.SetOwnedQuantity(3);
    EXPECT_EQ(b.OwnedQuantity(), 3);
    EXPECT_EQ(loaded.Row(1).OwnedQuantity(), 0);
    // Different printed numbers, one card number.
    EXPECT_EQ(a.CardNumber(), loaded.Row(1).CardNumber());
}

TEST(CardDataRow, NullCellsFailAsTypeErrors) {
    // The format and the quantity are null here, while the id, number and mark are filled in.
    CardSpec nulls{std::string("SM1_1"), std::string("1"), NullCell{}, std::string("N"), NullCell{}};
    const auto loaded = Cards({nulls});
    const CardDataRow row = loaded.Row(0);
    EXPECT_EQ(ErrorText([&] { row.CardFormat(); }),
              "Unable to cast object of type 'System.DBNull' to type 'System.String'.");
    EXPECT_EQ(ErrorText([&] { row.CardFormatString(); }),
              "Unable to cast object of type 'System.DBNull' to type 'System.String'.");
    EXPECT_EQ(ErrorText([&] { row.OwnedQuantity(); }),
              "Unable to cast object of type 'System.DBNull' to type 'System.Int32'.");
    // Writing replaces the null cell, so the getter that failed just before now works.
    row.SetOwnedQuantity(1);
    EXPECT_EQ(row.OwnedQuantity(), 1);
    EXPECT_EQ(row.CardID(), "SM1_1");
    EXPECT_EQ(row.BaseEvolution(), "Base");
}

TEST(CardDataRow, UnknownFormatCharacterFailsEveryTime) {
    const auto loaded = Cards({Card("1", std::string("0e"))});
    const CardDataRow row = loaded.Row(0);
    const std::string expected =
        "Specified argument was out of the range of valid values. (Parameter 'input character e "
        "unrecognized.')";
    // The valid leading "0" does not count for anything: one unknown character fails the whole
    // text. Asking again, or through a new view, gives the same error and not a partial result.
    EXPECT_EQ(ErrorText([&] { row.CardFormat(); }), expected);
    EXPECT_EQ(ErrorText([&] { row.CardFormat(); }), expected);
    EXPECT_EQ(ErrorText([&] { loaded.Row(0).CardFormat(); }), expected);
}

TEST(CardDataRow, MissingColumnFailsWithTheTablesText) {
    const auto loaded =
        Load(TextTable("SM1_en", {"cardID", "EN Card #"}, {{std::string("SM1_1"), std::string("1")}}));
    // A view can be built on a table that lacks columns; the error waits until a getter needs one
    // of them.
    const CardDataRow row = loaded.Row(0);
    EXPECT_EQ(ErrorText([&] { row.BaseEvolution(); }),
              "Column 'baseEvolution' does not belong to table SM1_en.");
    EXPECT_EQ(ErrorText([&] { row.OwnedQuantity(); }), "Column 'quantity' does not belong to table SM1_en.");
    EXPECT_EQ(row.CardNumber(), 1);
}

// A quantity stored as the text "2" is refused, not converted, because the cell's type has to
// match.
TEST(CardDataRow, QuantityOfAnotherTypeIsATypeError) {
    CardTableData t = TextTable("SM1_en", {"cardID", "EN Card #", "quantity"},
                                {{std::string("SM1_1"), std::string("1"), std::string("2")}});
    const auto loaded = Load(t);
    EXPECT_EQ(ErrorText([&] { loaded.Row(0).OwnedQuantity(); }),
              "Unable to cast object of type 'System.String' to type 'System.Int32'.");
}

}  // namespace
}  // namespace catalogue::DataAccess
