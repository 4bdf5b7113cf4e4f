// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "catalogue/data/CardDataPipelineTable.h"
#include "tools/cardtables/CardRowGenerator.h"

namespace catalogue {
namespace {

// Checks the generator of synthetic card tables: equal options give equal bytes, set ids are
// distinct and well formed, and generated rows can be read through the card table model. Tables
// are compared in serialised form, which covers names, columns and cells at once. The last test
// sends a generated table through the writer and the reader before querying it, so it also depends
// on those two agreeing.
TEST(CardRowGenerator, SameOptionsGiveTheSameStream) {
    cardtables::CardSetOptions options;
    options.setId = "BRV3";
    EXPECT_EQ(cardtables::WriteCardTable(cardtables::GenerateCardTable(options)),
              cardtables::WriteCardTable(cardtables::GenerateCardTable(options)));
    // Only the seed differs from the fresh options on the other side, which keep the default seed,
    // so the bytes must differ because of it.
    options.seed = 2;
    EXPECT_NE(cardtables::WriteCardTable(cardtables::GenerateCardTable(options)),
              cardtables::WriteCardTable(cardtables::GenerateCardTable(cardtables::CardSetOptions{"BRV3"})));
}

TEST(CardRowGenerator, SetIdsAreDistinctAndMatchTheSetIdForm) {
    std::set<std::string> ids;
    for (int s = 0; s < 40; ++s)
        for (int j = 1; j <= 10; ++j) {
            const std::string id = cardtables::GeneratedSetId(s, j);
            // insert reports false for an id already in the set, so each of the 400 combinations
            // has to give a new one.
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_NO_THROW(DataAccess::CardDataRow::GetSeriesNameAndOrdinal(id)) << id;
        }
}

TEST(CardRowGenerator, EveryGeneratedCardReadsThroughTheRowModel) {
    // Both kinds of set are generated, since the promo option must show up in IsPromo on each
    // card.
    for (const bool promo : {false, true}) {
        cardtables::CardSetOptions options;
        options.setId = cardtables::GeneratedSetId(3, 7);
        options.language = "fr";
        options.cards = 200;
        options.placeholderCards = 3;
        options.promoSet = promo;
        CardDataPipeline::CardDataTable table(
            cardtables::WriteCardTable(cardtables::GenerateCardTable(options)));
        EXPECT_EQ(table.cardDataTable().TableName(), options.setId + "_fr");
        // The 3 placeholder cards come on top of the 200 ordinary ones, and alternates are counted
        // within that total.
        EXPECT_EQ(table.dataTable().RowCount(), 203u);
        // The brackets make the underscore a literal character, so this finds the ids ending in
        // _PH.
        EXPECT_EQ(table.Select("[cardID] LIKE '%[_]PH'").size(), 3u);
        const auto cards = table.Select("");
        ASSERT_EQ(cards.size(), 203u);
        int alternates = 0;
        for (const auto& card : cards) {
            EXPECT_NO_THROW(card->CardFormat()) << card->CardId();
            EXPECT_GT(card->CardNumber(), 0);
            EXPECT_EQ(card->OwnedQuantity(), 0);
            EXPECT_EQ(card->IsPromo(), promo) << card->CardId();
            // An id ending in the letter a counts as an alternate; the test needs at least one but
            // does not fix how many there are.
            alternates += card->CardId().back() == 'a' ? 1 : 0;
        }
        EXPECT_GT(alternates, 0);
        // These columns must exist even though the table's language is fr.
        for (const char* column :
             {"EN Card Name", "JA Card Name", "RU Card Name", "Dust Rarity Code", "EN Type"})
            EXPECT_GE(table.dataTable().ColumnIndex(column), 0) << column;
        EXPECT_FALSE(table.Select("[EN Card Name] LIKE '%ar%'").empty());
    }
}

}  // namespace
}  // namespace catalogue
