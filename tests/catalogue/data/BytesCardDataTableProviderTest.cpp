// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "StreamFixtures.h"
#include "catalogue/data/BytesCardDataTableProvider.h"
#include "catalogue/data/DataTableCustomFormatter.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {
namespace {

using namespace testing;
using cardtables::WriteCardTable;

// Tests turning serialized card tables into tables keyed on cardID, and the errors raised when
// that key cannot be made. Each test builds a table in memory, writes it to bytes with
// WriteCardTable and reads it back through the provider. The provider here is a temporary, so the
// returned table is used after it is gone.
std::unique_ptr<CardDataTable> Key(const CardTableData& t) {
    return BytesCardDataTableProvider(WriteCardTable(t)).GetCardDataTable();
}

// The second column holds each row's position counted from 1, so a test can tell which input row a
// lookup found.
CardTableData Ids(const std::vector<CardTableCell>& ids) {
    std::vector<std::vector<CardTableCell>> rows;
    for (std::size_t i = 0; i < ids.size(); ++i) rows.push_back({ids[i], std::to_string(i + 1)});
    return TextTable("DUP1_en", {"cardID", "EN Card #"}, rows);
}

TEST(BytesCardDataTableProvider, KeysTheTableOnCardId) {
    const auto table = Key(Ids({std::string("b"), std::string("a"), std::string("c")}));
    EXPECT_EQ(table->TableName(), "DUP1_en");
    EXPECT_EQ(table->CardSetID(), "DUP1");
    const DataTable& raw = table->GetLegacyDataTable();
    EXPECT_EQ(raw.PrimaryKeyColumn(), raw.ColumnIndex("cardID"));
    ASSERT_TRUE(raw.Find("A"));  // the key compares as the table compares text
    EXPECT_EQ(raw.Find("A")->Get<std::string_view>(1), "2");
}

// In the first case y repeats at the third row and x only at the fourth, so y is listed first
// although x appears first. The counts still cover the whole table.
TEST(BytesCardDataTableProvider, DuplicateReportListsIdsInOrderOfFirstRepeat) {
    struct Case {
        std::vector<CardTableCell> ids;
        std::vector<DuplicateCardId> report;
        std::string message;
    };
    const std::string s = "Duplicate card IDs found in table DUP1_en:\n";
    const Case cases[] = {
        {{std::string("x"), std::string("y"), std::string("y"), std::string("x"), std::string("x")},
         {{"y", 2}, {"x", 3}},
         s + "y is found 2 times.\nx is found 3 times.\n"},
        // Equal under the table's comparison but not exactly: the key fails, the report is empty.
        {{std::string("A1"), std::string("a1")}, {}, s},
        // A null id is refused by the key; only ids that repeat are listed.
        {{std::string("q"), NullCell{}, std::string("q")}, {{"q", 2}}, s + "q is found 2 times.\n"},
        {{NullCell{}, NullCell{}}, {{"", 2}}, s + " is found 2 times.\n"},
    };
    for (const auto& c : cases) {
        const auto bytes = WriteCardTable(Ids(c.ids));
        try {
            BytesCardDataTableProvider(bytes).GetCardDataTable();
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // The key's own ConstraintError travels inside the ArgumentError, so the cause
            // survives beside the readable report.
            ASSERT_TRUE(e.InnerException());
            EXPECT_THROW(std::rethrow_exception(e.InnerException()), ConstraintError);
        }
        // Read without the provider, the same bytes load despite their repeated ids, which lets
        // the report be checked on its own.
        const auto raw = DataTableCustomFormatter::Deserialize(bytes, false);
        EXPECT_EQ(BytesCardDataTableProvider::GetDuplicateCardIdValues(*raw), c.report);
    }
}

// Neither a table with no columns nor one whose column has another name offers a cardID to key on.
TEST(BytesCardDataTableProvider, TablesWithoutCardIdColumnCannotBeKeyed) {
    EXPECT_THROW(Key(TextTable("E_en", {}, {})), ConstraintError);
    EXPECT_THROW(Key(TextTable("E_en", {"id"}, {{std::string("1")}})), ConstraintError);
}

}  // namespace
}  // namespace catalogue::DataAccess
