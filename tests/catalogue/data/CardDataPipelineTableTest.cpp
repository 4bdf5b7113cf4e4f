// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "StreamFixtures.h"
#include "catalogue/data/BytesCardDataTableProvider.h"
#include "catalogue/data/CardDataPipelineTable.h"
#include "catalogue/data/Errors.h"

namespace catalogue {
namespace {

using namespace DataAccess::testing;
using cardtables::WriteCardTable;

// Tests the pipeline's card table, from serialized bytes through the key and the filter to the row
// wrappers callers receive, and then the repository beneath it. Select takes a filter text, drops
// rows that have no card number and wraps what is left. Wrappers are views: values such as the
// owned quantity live in the table's row and are shared between them.
CardDataPipeline::CardDataTable Make(const CardTableData& t) {
    return CardDataPipeline::CardDataTable(WriteCardTable(t));
}

std::vector<std::string> Ids(const DataRowWrapperList& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r->CardId());
    return ids;
}

// Three rows have a usable number and are stored out of order. The other three have a null, an
// empty and an all-whitespace number; the last ends in a UTF-8 ideographic space, so trimming
// ASCII blanks alone would let it through.
CardTableData Numbers() {
    return CardTable("SM1_en", {{std::string("SM1_3"), std::string("3"), std::string("0G")},
                                {std::string("SM1_1"), std::string("1"), std::string("0")},
                                {std::string("SM1_n"), NullCell{}, std::string("0G")},
                                {std::string("SM1_e"), std::string(""), std::string("0G")},
                                {std::string("SM1_s"), std::string(" \t\xE3\x80\x80"), std::string("0G")},
                                {std::string("SM1_2"), std::string("2"), std::string("G")}});
}

TEST(CardDataPipelineTable, RowsWithoutACardNumberNeverReachTheCaller) {
    auto table = Make(Numbers());
    EXPECT_TRUE(table.IsLoaded());
    // The rows without a number are still in the table; they are left out when it is queried, not
    // when it is loaded.
    EXPECT_EQ(table.dataTable().RowCount(), 6u);
    // Key order under the table's text comparison.
    EXPECT_EQ(Ids(table.Select("")), (std::vector<std::string>{"SM1_1", "SM1_2", "SM1_3"}));
    // Five rows have a G in their format, but three of them have no number, so two come back.
    EXPECT_EQ(Ids(table.Select("[EN Format] LIKE '%G%'")), (std::vector<std::string>{"SM1_2", "SM1_3"}));
}

TEST(CardDataPipelineTable, EachSelectMakesNewWrappersOverTheSameRows) {
    auto table = Make(Numbers());
    const auto first = table.Select("[EN Card #] = '1'");
    const auto second = table.Select("[EN Card #] = '1'");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Separate wrapper objects point at one row, so compare rows, not wrappers, to tell whether
    // two results are the same card.
    EXPECT_NE(first[0].get(), second[0].get());
    EXPECT_EQ(first[0]->GetRow(), second[0]->GetRow());
    EXPECT_FALSE(second[0]->owned());
    // The quantity is written to the shared row, so the second wrapper sees it at once and its
    // owned() turns true without a new query.
    first[0]->SetOwnedQuantity(2);
    EXPECT_EQ(second[0]->OwnedQuantity(), 2);
    EXPECT_TRUE(second[0]->owned());
}

TEST(CardDataPipelineTable, WrapperForwardsTheRowView) {
    auto table = Make(CardTable("SMCardVariants_en", {{std::string("SMCardVariants_12a"), std::string("12a"),
                                                       std::string("0O"), std::string("Y")}}));
    EXPECT_EQ(table.cardDataTable().CardSetID(), "SMCardVariants");
    const auto rows = table.Select("");
    ASSERT_EQ(rows.size(), 1u);
    const DataRowWrapper& card = *rows[0];
    EXPECT_EQ(card.GetSetId(), "SMALT");
    // The letter suffix is dropped from the number, while the card id keeps it.
    EXPECT_EQ(card.CardNumber(), 12);
    EXPECT_EQ(card.CardId(), "SMCardVariants_12a");
    // The format text "0O" gives the stage and promo flags; the Y in the last column adds Kind_20.
    EXPECT_EQ(card.CardFormat(), DataAccess::FormatFlags::Basic_Stage | DataAccess::FormatFlags::Promo |
                                     DataAccess::FormatFlags::Kind_20);
    EXPECT_TRUE(card.IsPromo());
    EXPECT_EQ(card.BaseEvolution(), "Base");
    EXPECT_EQ(card.lang(), "");

    // Built from a raw table row, as the worker's search does.
    const DataRowWrapper raw(table.dataTable().Row(0));
    EXPECT_EQ(raw.GetSetId(), "SMALT");
    EXPECT_EQ(raw.GetRow(), card.GetRow());
}

TEST(CardDataPipelineTable, SetIdOfTheTableName) {
    auto table = Make(CardTable("SM1_en", {{std::string("SM1_1"), std::string("1")}}));
    EXPECT_EQ(table.Select("")[0]->GetSetId(), "SM1");
}

TEST(CardDataPipelineTable, FilterErrorsPassToTheCallerAndReleaseTheLock) {
    auto table = Make(Numbers());
    EXPECT_EQ(ErrorText([&] { table.Select("[nope] = 1"); }), "Cannot find column [nope].");
    // A filter that opens with AND has no left operand, so it fails as an expression error.
    EXPECT_THROW(table.Select(" AND [EN Format] = 'G'"), ExpressionError);
    // The lock was released: the next query runs.
    EXPECT_EQ(table.Select("[EN Card #] = '2'").size(), 1u);
}

// The set id is checked when a row view is built, not when the table loads. Make therefore
// succeeds for "123_en", and a query that matches no rows raises nothing.
TEST(CardDataPipelineTable, InvalidSetIdFailsEveryQueryThatReturnsRows) {
    auto table = Make(CardTable("123_en", {{std::string("x"), std::string("1")}}));
    EXPECT_EQ(
        ErrorText([&] { table.Select(""); }),
        "Specified argument was out of the range of valid values. (Parameter 'Invalid card set ID: 123')");
    EXPECT_TRUE(table.Select("[EN Card #] = '9'").empty());
}

TEST(CardDataPipelineTable, ReaderAndKeyFailuresMakeNoTable) {
    auto dup =
        CardTable("SM1_en", {{std::string("a"), std::string("1")}, {std::string("a"), std::string("2")}});
    EXPECT_EQ(ErrorText([&] { Make(dup); }),
              "Duplicate card IDs found in table SM1_en:\na is found 2 times.\n");
    // Half of a valid stream makes the reader fail before any key is tried.
    std::vector<std::uint8_t> cut = WriteCardTable(Numbers());
    cut.resize(cut.size() / 2);
    EXPECT_THROW(CardDataPipeline::CardDataTable{cut}, DataAccess::StreamFormatError);
}

TEST(CardDataTableRepository, NeedsATable) {
    EXPECT_EQ(ErrorText([] { DataAccess::CardDataTableRepository repository(nullptr); }),
              "Value cannot be null. (Parameter 'cardDataTable')");
}

TEST(CardDataTableRepository, SequenceMakesNewRowViewsOnEveryWalk) {
    const auto bytes = WriteCardTable(Numbers());
    auto table = DataAccess::BytesCardDataTableProvider(bytes).GetCardDataTable();
    DataAccess::CardDataTableRepository repository(table.get());
    // The second argument asks for cached results; false runs the query afresh.
    const auto rows = repository.QueryCardData("", false);
    ASSERT_EQ(rows.size(), 3u);
    int walks = 0;
    for (int walk = 0; walk < 2; ++walk)
        for (const DataAccess::CardDataRow row : rows) {
            EXPECT_FALSE(row.CardID().empty());
            ++walks;
        }
    // Three rows walked twice: the sequence can be iterated again and does not run dry.
    EXPECT_EQ(walks, 6);
    // Cached results come back as stored, even after the rows' format texts were read.
    const auto cached = repository.QueryCardData("[EN Card #] = '1'", true);
    EXPECT_EQ(repository.QueryCardData("[EN Card #] = '1'", false).rows(), cached.rows());
}

}  // namespace
}  // namespace catalogue
