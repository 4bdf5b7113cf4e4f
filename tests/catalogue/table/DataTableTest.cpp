// SPDX-License-Identifier: MIT
#include "catalogue/table/DataTable.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

// Builds small tables in memory and checks typed cells and nulls, column names, the primary key,
// row removal and queries. KeyedTable loads a row cell by cell, closes it with EndRow and leaves
// the key unset, despite its name. A test then calls SetPrimaryKey itself, goes through
// ConstraintText to get the failure as text, or leaves the key out to see what a table without one
// does. Column 0 is cardID and column 1 is quantity; Ids and the tests that use bare indices rely
// on that order.
std::unique_ptr<DataTable> KeyedTable(std::initializer_list<const char*> ids) {
    auto t = std::make_unique<DataTable>(TextComparison::ForLocale("en_US"));
    int id = t->AddColumn("cardID", ColumnType::String);
    int q = t->AddColumn("quantity", ColumnType::Int32);
    for (const char* i : ids) {
        t->LoadString(id, i);
        t->LoadValue<std::int32_t>(q, 0);
        t->EndRow();
    }
    return t;
}

// Keeps the order of the rows, so comparing against a list checks the sort order as well as the
// content.
std::vector<std::string> Ids(const std::vector<DataRow>& rows) {
    std::vector<std::string> out;
    for (const DataRow& r : rows) out.push_back(r.Text(0));
    return out;
}

// Only ConstraintError becomes text; another exception type passes through and fails the calling
// test. On "no error" the table is left with its key set.
std::string ConstraintText(DataTable& t) {
    try {
        t.SetPrimaryKey("cardID");
    } catch (const ConstraintError& e) {
        return e.what();
    }
    return "no error";
}

// Walks the enum by number, so its values must run from 0 without gaps up to kColumnTypeCount.
TEST(DataTable, TypeNamesRoundTrip) {
    for (int i = 0; i < kColumnTypeCount; ++i) {
        auto type = static_cast<ColumnType>(i);
        EXPECT_EQ(ColumnTypeFromName(ColumnTypeName(type)), type);
    }
    EXPECT_EQ(ColumnTypeFromName("System.Byte[]"), ColumnType::ByteArray);
    EXPECT_EQ(ColumnTypeFromName("CardDatabase.DataAccess.CardCategory"), ColumnType::CardCategory);
    EXPECT_FALSE(ColumnTypeFromName("system.string"));  // exact, case counts
    EXPECT_FALSE(ColumnTypeFromName("System.Object"));
}

TEST(DataTable, EveryTypeKeepsItsValueAndNull) {
    DataTable t(TextComparison::ForLocale("en_US"));
    std::vector<int> cols;
    for (int i = 0; i < kColumnTypeCount; ++i)
        cols.push_back(t.AddColumn("c" + std::to_string(i), static_cast<ColumnType>(i)));
    using C = ColumnType;
    // Columns were added in enum order, so the number of a type is also its position in cols.
    auto col = [&](C c) { return cols[static_cast<int>(c)]; };
    const std::uint8_t bytes[] = {1, 2, 3};
    // The last word holds the scale in bits 16 to 23 and the sign in the top bit: 12345 with scale
    // 2 and the sign set is -123.45.
    Decimal dec{12345, 0, 0, 2u << 16 | 0x80000000u};
    // The first three fields print as whole hex numbers and the eight bytes in order, which gives
    // 01020304-0506-0708-090a-0b0c0d0e0f10.
    Guid guid{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    t.LoadString(col(C::String), "text");
    t.LoadValue<bool>(col(C::Boolean), true);
    t.LoadValue<std::uint8_t>(col(C::Byte), 200);
    t.LoadValue<std::int8_t>(col(C::SByte), -5);
    t.LoadValue<std::uint8_t>(col(C::CardCategory), 7);
    t.LoadValue<char16_t>(col(C::Char), u'\u00E9');
    t.LoadValue<std::int16_t>(col(C::Int16), -300);
    t.LoadValue<std::uint16_t>(col(C::UInt16), 60000);
    t.LoadValue<std::int32_t>(col(C::Int32), -70000);
    t.LoadValue<std::uint32_t>(col(C::UInt32), 4000000000u);
    t.LoadValue<std::int64_t>(col(C::Int64), -5000000000LL);
    t.LoadValue<std::uint64_t>(col(C::UInt64), 18000000000000000000ULL);
    t.LoadValue<float>(col(C::Single), 1.5f);
    t.LoadValue<double>(col(C::Double), 0.25);
    t.LoadValue<Decimal>(col(C::Decimal), dec);
    t.LoadValue<Guid>(col(C::Guid), guid);
    t.LoadValue<DateTime>(col(C::DateTime), DateTime{630822816000000000LL});  // 2000-01-01
    // Counted in ticks of 100 ns: one day, one hour and 5 ticks, all negated. The text is
    // therefore -1.01:00:00.0000005, with the day before the first dot.
    t.LoadValue<TimeSpan>(col(C::TimeSpan), TimeSpan{-(864000000000LL + 36000000000LL + 5)});
    t.LoadBytes(col(C::ByteArray), bytes);
    t.EndRow();
    t.EndRow();  // all null
    DataRow full = t.Row(0), empty = t.Row(1);

    EXPECT_EQ(full.Get<std::string_view>(col(C::String)), "text");
    EXPECT_EQ(full.Get<bool>(col(C::Boolean)), true);
    EXPECT_EQ(full.Get<std::uint8_t>(col(C::CardCategory)), 7);
    EXPECT_EQ(full.Get<char16_t>(col(C::Char)), u'\u00E9');
    EXPECT_EQ(full.Get<std::uint64_t>(col(C::UInt64)), 18000000000000000000ULL);
    EXPECT_EQ(full.Get<Decimal>(col(C::Decimal)), dec);
    EXPECT_EQ(full.Get<Guid>(col(C::Guid)), guid);
    auto b = full.Get<std::span<const std::uint8_t>>(col(C::ByteArray));
    ASSERT_TRUE(b);
    EXPECT_EQ(std::vector<std::uint8_t>(b->begin(), b->end()), std::vector<std::uint8_t>({1, 2, 3}));

    // Texts keep a fixed form: True with a capital, the date with month before day, and a byte
    // array as its type name instead of its content.
    const std::pair<C, const char*> texts[] = {
        {C::String, "text"},
        {C::Boolean, "True"},
        {C::Byte, "200"},
        {C::SByte, "-5"},
        {C::Char, "\u00E9"},
        {C::Int16, "-300"},
        {C::UInt16, "60000"},
        {C::Int32, "-70000"},
        {C::UInt32, "4000000000"},
        {C::Int64, "-5000000000"},
        {C::Single, "1.5"},
        {C::Double, "0.25"},
        {C::Decimal, "-123.45"},
        {C::Guid, "01020304-0506-0708-090a-0b0c0d0e0f10"},
        {C::DateTime, "01/01/2000 00:00:00"},
        {C::TimeSpan, "-1.01:00:00.0000005"},
        {C::ByteArray, "System.Byte[]"},
    };
    for (const auto& [type, text] : texts) EXPECT_EQ(full.Text(col(type)), text) << ColumnTypeName(type);
    for (int c : cols) {
        EXPECT_TRUE(empty.IsNull(c));
        EXPECT_FALSE(full.IsNull(c));
        // Null reads as empty text, so Text alone can't tell a null from an empty string; IsNull
        // can.
        EXPECT_EQ(empty.Text(c), "");
    }
    // Get answers a null cell with an empty optional. A wrong type throws instead, as the next
    // test shows.
    EXPECT_FALSE(empty.Get<std::string_view>(col(C::String)));
    EXPECT_FALSE(empty.Get<std::int32_t>(col(C::Int32)));
    // An empty byte string is a value, not null.
    t.LoadBytes(col(C::ByteArray), {});
    t.EndRow();
    EXPECT_FALSE(t.Row(2).IsNull(col(C::ByteArray)));
}

TEST(DataTable, MismatchedTypesAndDoubleLoadsFail) {
    DataTable t;
    int s = t.AddColumn("s", ColumnType::String);
    int n = t.AddColumn("n", ColumnType::Int32);
    // The C++ type must fit the column type exactly: even a 64-bit 1, which would fit in 32 bits,
    // is refused.
    EXPECT_THROW(t.LoadValue<std::int64_t>(n, 1), CellTypeError);
    EXPECT_THROW(t.LoadValue<std::int32_t>(s, 1), CellTypeError);
    // This load succeeds although the one before it failed on the same cell, so a refused load
    // must leave the cell unfilled.
    t.LoadString(s, "a");
    // A cell takes one load per row; the second one throws instead of replacing "a".
    EXPECT_THROW(t.LoadString(s, "b"), CellTypeError);
    t.EndRow();
    DataRow r = t.Row(0);
    EXPECT_THROW(r.Get<std::int64_t>(n), CellTypeError);
    EXPECT_THROW(r.Get<std::string_view>(n), CellTypeError);
    EXPECT_THROW(r.Set<std::int16_t>(n, 1), CellTypeError);
    // The table has two columns, so index 5 is out of range and must throw like a type mismatch.
    EXPECT_THROW(r.IsNull(5), CellTypeError);
    EXPECT_THROW(t.AddColumn("S", ColumnType::Int32), CellTypeError);  // names compare as text does
}

TEST(DataTable, DuplicateColumnNamesAreFoundAmongManyUnderTheTextComparison) {
    // A stream from outside may declare thousands of columns; each name is checked against all before it.
    DataTable t;
    for (int i = 0; i < 20000; ++i) t.AddColumn("column " + std::to_string(i), ColumnType::Int32);
    EXPECT_EQ(t.ColumnCount(), 20000);
    EXPECT_THROW(t.AddColumn("COLUMN 12345", ColumnType::String), CellTypeError);
    EXPECT_THROW(t.AddColumn("column 7 ", ColumnType::String), CellTypeError);  // trailing space ignored
    // The new column gets index 20000, right after 0 to 19999, which shows that the two refused
    // names took up no slot.
    EXPECT_EQ(t.AddColumn("column 20000", ColumnType::String), 20000);
}

TEST(DataTable, ColumnNamesMatchExactlyFirstThenIgnoringCase) {
    DataTable t;
    t.AddColumn("EN Card #", ColumnType::String);
    t.AddColumn("quantity", ColumnType::Int32);
    EXPECT_EQ(t.ColumnIndex("EN Card #"), 0);
    EXPECT_EQ(t.ColumnIndex("en card #"), 0);
    EXPECT_EQ(t.ColumnIndex("QUANTITY"), 1);
    // An unknown name gives -1 and no exception, so a caller has to test the result before using
    // it as an index.
    EXPECT_EQ(t.ColumnIndex("nope"), -1);
}

TEST(DataTable, KeyFailuresHaveTheTableTexts) {
    EXPECT_EQ(ConstraintText(*KeyedTable({"A1", "a1"})), "These columns don't currently have unique values.");
    EXPECT_EQ(ConstraintText(*KeyedTable({"x", "x "})), "These columns don't currently have unique values.");
    EXPECT_EQ(ConstraintText(*KeyedTable({"\uFF21", "A"})),
              "These columns don't currently have unique values.");
    EXPECT_EQ(ConstraintText(*KeyedTable({"a", "b"})), "no error");

    auto withNull = KeyedTable({"a"});
    // Closing a row with nothing loaded adds one whose cardID is null, which fails with a message
    // of its own.
    withNull->EndRow();
    EXPECT_EQ(ConstraintText(*withNull), "Column 'cardID' has null values in it.");

    DataTable noKey;
    // A missing key column must also be reported as ConstraintError, since ConstraintText catches
    // nothing else.
    EXPECT_EQ(ConstraintText(noKey), "Cannot find column cardID.");
}

TEST(DataTable, FindUsesTheTextComparison) {
    auto t = KeyedTable({"sm1_10", "SM1_2", "sm1_\uFF13"});
    t->SetPrimaryKey("cardID");
    EXPECT_EQ(t->Find("SM1_10")->Index(), 0u);
    EXPECT_EQ(t->Find("sm1_2  ")->Index(), 1u);
    EXPECT_EQ(t->Find("sm1_3")->Index(), 2u);
    EXPECT_FALSE(t->Find("sm1_4"));
    // Only trailing spaces are ignored; a leading one makes a different text.
    EXPECT_FALSE(t->Find(" sm1_2"));
}

TEST(DataTable, RemovedRowsLeaveKeyAndOrderOfTheOthers) {
    auto t = KeyedTable({"c", "a_PH", "b", "d_ph", "a"});
    t->SetPrimaryKey("cardID");
    // Held across both removals, to check at the end that the handle can still be read.
    DataRow ph = *t->Find("a_PH");
    t->RemoveRow(*t->Find("d_ph"));
    t->RemoveRow(ph);
    t->RemoveRow(ph);  // a second removal changes nothing
    EXPECT_EQ(t->RowCount(), 3u);
    EXPECT_EQ(Ids(t->Rows()), (std::vector<std::string>{"c", "b", "a"}));
    // With a key set, the empty filter returns rows in key order, while Rows() and a real filter
    // keep load order. Code that needs sorted rows can't swap one for the other.
    EXPECT_EQ(Ids(t->Select("")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Ids(t->Select("[quantity] = 0")), (std::vector<std::string>{"c", "b", "a"}));
    // Removal has to reach the key lookup too, not just the row list.
    EXPECT_FALSE(t->Find("a_ph"));
    EXPECT_EQ(ph.Text(0), "a_PH");  // a held row stays readable
}

TEST(DataTable, WithoutKeyRowsComeInLoadOrder) {
    auto t = KeyedTable({"c", "a", "b"});
    EXPECT_EQ(Ids(t->Select("")), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Ids(t->Select("[cardID] LIKE '%'")), (std::vector<std::string>{"c", "a", "b"}));
    // Without a key there is nothing to search by, so Find returns empty even though a row "a"
    // exists.
    EXPECT_FALSE(t->Find("a"));
}

TEST(DataTable, WritesAreSeenByEveryRowViewAndByQueries) {
    auto t = KeyedTable({"a", "b"});
    t->SetPrimaryKey("cardID");
    DataRow one = *t->Find("b");
    // A second handle to the same row, reached by a query instead of by key. Both must read the
    // same cell, so a write through one shows in the other.
    DataRow other = t->Select("[cardID] = 'B'").at(0);
    one.Set<std::int32_t>(1, 3);
    EXPECT_EQ(other.Get<std::int32_t>(1), 3);
    EXPECT_EQ(Ids(t->Select("[quantity] > 0")), (std::vector<std::string>{"b"}));
    // Writing nullopt stores null, which is distinct from the 0 the row was loaded with.
    one.Set<std::int32_t>(1, std::nullopt);
    EXPECT_TRUE(other.IsNull(1));
    EXPECT_EQ(Ids(t->Select("[quantity] IS NULL")), (std::vector<std::string>{"b"}));
    // Same text as the query above that returned "b". A null doesn't pass the comparison, and an
    // answer kept from the earlier run would be wrong here.
    EXPECT_EQ(Ids(t->Select("[quantity] > 0")), std::vector<std::string>{});
}

TEST(DataTable, FailedQueriesFailAgainAndGoodOnesRepeat) {
    auto t = KeyedTable({"a"});
    t->SetPrimaryKey("cardID");
    // The second pass repeats the same texts, so a failure must come back with the same message
    // and kind, and must not disturb the good query that follows.
    for (int i = 0; i < 2; ++i) {
        try {
            t->Select("[missing] = 1");
            ADD_FAILURE() << "no error";
        } catch (const ExpressionError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot find column [missing].");
            EXPECT_EQ(e.GetKind(), ExpressionError::Kind::Evaluate);
        }
        try {
            t->Select("[cardID] = 'a' AND");
            ADD_FAILURE() << "no error";
        } catch (const ExpressionError& e) {
            EXPECT_EQ(std::string(e.what()), "Syntax error: Missing operand after 'And' operator.");
            EXPECT_EQ(e.GetKind(), ExpressionError::Kind::Syntax);
        }
        EXPECT_EQ(t->Select("[cardID] LIKE 'A'").size(), 1u);
    }
    // The same text on another table binds to that table's columns.
    DataTable other;
    other.AddColumn("cardID", ColumnType::Int32);
    // The table has no rows, so the error must come from the column's type and not from a cell.
    EXPECT_THROW(other.Select("[cardID] LIKE 'A'"), ExpressionError);
}

TEST(DataTable, AQueryFailingOnALaterRowReturnsNoRows) {
    DataTable t(TextComparison::ForLocale("en_US"));
    int id = t.AddColumn("cardID", ColumnType::String);
    int number = t.AddColumn("EN Card #", ColumnType::String);
    // "1" and "2" can be compared with the number 5, but "3x" can't, so the error comes up only at
    // the third row.
    for (const char* n : {"1", "2", "3x"}) {
        t.LoadString(id, std::string("c") + n);
        t.LoadString(number, n);
        t.EndRow();
    }
    t.SetPrimaryKey("cardID");
    std::vector<DataRow> out;
    try {
        t.Select("[EN Card #] < 5", out);
        ADD_FAILURE() << "no error";
    } catch (const ExpressionError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot perform '<' operation on System.String and System.Int32.");
    }
    // Rows matched before the failure must not reach the caller's vector.
    EXPECT_TRUE(out.empty());
}

TEST(DataTable, ComparesColumnsOfDistinctAndOfRepeatedTexts) {
    DataTable t(TextComparison::ForLocale("en_US"));
    int id = t.AddColumn("cardID", ColumnType::String);
    int name = t.AddColumn("name", ColumnType::String);
    int tier = t.AddColumn("tier", ColumnType::String);
    for (int i = 0; i < 100; ++i) {
        t.LoadString(id, "c" + std::to_string(i));
        t.LoadString(name, "n" + std::to_string(i));
        t.LoadString(tier, i % 3 == 1 ? "T\u00E9" : "t" + std::to_string(i % 3));
        t.EndRow();
    }
    t.SetPrimaryKey("cardID");
    auto one = t.Select("[name] = 'N57'");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Index(), 57u);
    auto tier1 = t.Select("[tier] = 't\u00C9'");
    ASSERT_EQ(tier1.size(), 33u);
    for (std::size_t i = 0; i < tier1.size(); ++i) EXPECT_EQ(tier1[i].Index(), 3 * i + 1);  // load order
    EXPECT_EQ(t.Select("[tier] = 'te'").size(), 0u);
    EXPECT_EQ(t.Select("[tier] < 't1'").size(), 34u);  // t0
}

}  // namespace
}  // namespace catalogue
