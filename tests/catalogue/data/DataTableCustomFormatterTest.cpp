// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "StreamFixtures.h"
#include "catalogue/data/DataTableCustomFormatter.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {
namespace {

using namespace testing;
using cardtables::CardTableStreamWriter;
using cardtables::WriteCardTable;

// Checks the reader of the binary card table format against streams built by the table writer or
// by hand, byte by byte. A stream holds a marked table name, a column count, name and type pairs,
// a row count and then the cells row by row, each led by a marker byte. The tests cover the round
// trip of each column type, the markers, the string and number encodings, and the exact error
// texts for malformed input. Hand-built streams must follow that order exactly, because the format
// has no field tags to recover by.
std::unique_ptr<DataTable> Read(const std::vector<std::uint8_t>& bytes) {
    return DataTableCustomFormatter::Deserialize(bytes, false);
}

// Table name, then the columns; the caller writes the row count and the rows.
CardTableStreamWriter Header(const std::vector<std::pair<std::string, std::string>>& columns,
                             const std::string& name = "T_en") {
    CardTableStreamWriter w;
    // Marker 0 says that a value follows; TableNameMarkers covers the other markers.
    w.WriteByte(0);
    w.WriteString(name);
    w.WriteInt32(static_cast<std::int32_t>(columns.size()));
    for (const auto& [n, t] : columns) {
        w.WriteString(n);
        w.WriteString(t);
    }
    return w;
}

TEST(DataTableCustomFormatter, EveryColumnTypeRoundTrips) {
    CardTableData t;
    t.name = "ALL_en";
    const ColumnType types[] = {
        ColumnType::String,       ColumnType::Boolean,  ColumnType::Byte,     ColumnType::SByte,
        ColumnType::CardCategory, ColumnType::Char,     ColumnType::Int16,    ColumnType::UInt16,
        ColumnType::Int32,        ColumnType::UInt32,   ColumnType::Int64,    ColumnType::UInt64,
        ColumnType::Single,       ColumnType::Double,   ColumnType::Decimal,  ColumnType::Guid,
        ColumnType::DateTime,     ColumnType::TimeSpan, ColumnType::ByteArray};
    // The name is built before the push, so the columns are called c0, c1 and so on up to c18.
    for (const auto type : types) t.columns.push_back({"c" + std::to_string(t.columns.size()), type});
    // The top bit of the last word is the sign and bits 16 to 23 are the scale, here 2, so 12345
    // is divided by 100 and negated.
    const Decimal dec{12345, 0, 0, 0x80020000};  // -123.45
    const Guid guid{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    // The values sit where a wrong width or sign would show: 65000 does not fit a signed 16-bit
    // number, 4000000000 does not fit a signed 32-bit one, and the text mixes two-byte and
    // three-byte characters.
    t.rows.push_back({std::string("h\xC3\xA9llo \xE3\x82\xAB"), true, std::uint8_t{200}, std::int8_t{-5},
                      std::uint8_t{7}, char16_t{0x20AC}, std::int16_t{-300}, std::uint16_t{65000},
                      std::int32_t{-70000}, std::uint32_t{4000000000u}, std::int64_t{-5000000000},
                      std::uint64_t{18000000000000000000u}, 1.5f, -2.25, dec, guid,
                      DateTime{DateTime::kMaxTicks}, TimeSpan{-10}, std::vector<std::uint8_t>{1, 2, 3}});
    // The second row is null in each column, whatever its type.
    t.rows.emplace_back(std::vector<CardTableCell>(t.columns.size(), NullCell{}));
    // The third row holds zeros and empty values, which must not be confused with the nulls of the
    // row before.
    t.rows.push_back({std::string(), false, std::uint8_t{0}, std::int8_t{0}, std::uint8_t{0}, char16_t{'a'},
                      std::int16_t{0}, std::uint16_t{0}, std::int32_t{0}, std::uint32_t{0}, std::int64_t{0},
                      std::uint64_t{0}, 0.0f, 0.0, Decimal{}, Guid{}, DateTime{0}, TimeSpan{0},
                      std::vector<std::uint8_t>{}});

    const auto table = Read(WriteCardTable(t));
    EXPECT_EQ(table->TableName(), "ALL_en");
    ASSERT_EQ(table->ColumnCount(), 19);
    for (int c = 0; c < 19; ++c) {
        EXPECT_EQ(table->GetColumnType(c), types[c]);
        EXPECT_EQ(table->ColumnName(c), "c" + std::to_string(c));
    }
    ASSERT_EQ(table->RowCount(), 3u);
    const DataRow r = table->Row(0);
    EXPECT_EQ(r.Get<std::string_view>(0), "h\xC3\xA9llo \xE3\x82\xAB");
    EXPECT_EQ(r.Get<bool>(1), true);
    EXPECT_EQ(r.Get<std::uint8_t>(2), 200);
    EXPECT_EQ(r.Get<std::int8_t>(3), -5);
    // A CardCategory cell is read back as its underlying byte.
    EXPECT_EQ(r.Get<std::uint8_t>(4), 7);
    EXPECT_EQ(r.Get<char16_t>(5), char16_t{0x20AC});
    EXPECT_EQ(r.Get<std::int16_t>(6), -300);
    EXPECT_EQ(r.Get<std::uint16_t>(7), 65000);
    EXPECT_EQ(r.Get<std::int32_t>(8), -70000);
    EXPECT_EQ(r.Get<std::uint32_t>(9), 4000000000u);
    EXPECT_EQ(r.Get<std::int64_t>(10), -5000000000);
    EXPECT_EQ(r.Get<std::uint64_t>(11), 18000000000000000000u);
    EXPECT_EQ(r.Get<float>(12), 1.5f);
    EXPECT_EQ(r.Get<double>(13), -2.25);
    EXPECT_EQ(r.Get<Decimal>(14), dec);
    EXPECT_EQ(r.Get<Guid>(15), guid);
    EXPECT_EQ(r.Get<DateTime>(16), DateTime{DateTime::kMaxTicks});
    EXPECT_EQ(r.Get<TimeSpan>(17), TimeSpan{-10});
    const auto bytes = r.Get<std::span<const std::uint8_t>>(18);
    // The result may hold no value, so it is checked before it is dereferenced below.
    ASSERT_TRUE(bytes);
    // A span has no equality operator, so the bytes are copied into a vector to be compared.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), (std::vector<std::uint8_t>{1, 2, 3}));
    for (int c = 0; c < 19; ++c) EXPECT_TRUE(table->Row(1).IsNull(c)) << c;
    // An empty byte string is a value, not null.
    const auto empty = table->Row(2).Get<std::span<const std::uint8_t>>(18);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(table->Row(2).Get<std::string_view>(0), "");
}

TEST(DataTableCustomFormatter, NullAndNoValueMarkersConsumeNoValueBytes) {
    auto w = Header({{"s", "System.String"}, {"i", "System.Int32"}});
    // The three rows are null and no value, then no value and null, then two real cells. If a
    // marker of 1 or 7 also consumed value bytes, the third row would be read from the wrong
    // position.
    w.WriteInt32(3);
    w.WriteByte(1);  // null
    w.WriteByte(7);  // no value
    w.WriteByte(7);
    w.WriteByte(1);
    w.WriteByte(0);
    w.WriteString("x");
    w.WriteByte(0);
    w.WriteInt32(42);
    const auto table = Read(w.bytes());
    ASSERT_EQ(table->RowCount(), 3u);
    EXPECT_TRUE(table->Row(0).IsNull(0));
    EXPECT_TRUE(table->Row(0).IsNull(1));
    // A cell without a value looks the same as a null one once it is in the table; only the cell
    // delegates report the difference.
    EXPECT_TRUE(table->Row(1).IsNull(0));
    EXPECT_TRUE(table->Row(1).IsNull(1));
    EXPECT_EQ(table->Row(2).Get<std::string_view>(0), "x");
    EXPECT_EQ(table->Row(2).Get<std::int32_t>(1), 42);
}

TEST(DataTableCustomFormatter, LongStringsTakeATwoBytePrefix) {
    CardTableStreamWriter w;
    w.WriteString(std::string(200, 'a'));
    ASSERT_GE(w.bytes().size(), 2u);
    // The length is stored seven bits at a time, lowest first, with the high bit meaning that more
    // follows. For 200 the low seven bits are 0x48, stored as 0xC8, and the rest is 1.
    EXPECT_EQ(w.bytes()[0], 0xC8);
    EXPECT_EQ(w.bytes()[1], 0x01);
    EXPECT_EQ(w.bytes().size(), 202u);

    // Two prefix bytes reach up to 16383, so a length of 20000 needs a third.
    const std::string body(20000, 'z');  // three-byte prefix
    const auto table = Read(WriteCardTable(TextTable("L_en", {"s"}, {{body}})));
    EXPECT_EQ(table->Row(0).Get<std::string_view>(0), body);
}

TEST(DataTableCustomFormatter, BooleanIsTrueForAnyNonZeroByte) {
    auto w = Header({{"b", "System.Boolean"}});
    w.WriteInt32(3);
    // 0x80 has its lowest bit clear, so a reader that tested only that bit would take it for
    // false.
    for (std::uint8_t b : {0, 1, 0x80}) {
        w.WriteByte(0);
        w.WriteByte(b);
    }
    const auto table = Read(w.bytes());
    EXPECT_EQ(table->Row(0).Get<bool>(0), false);
    EXPECT_EQ(table->Row(1).Get<bool>(0), true);
    EXPECT_EQ(table->Row(2).Get<bool>(0), true);
}

TEST(DataTableCustomFormatter, UnknownTypeNameFailsWithItsName) {
    // Type names must match exactly: a different case, an extra space or an empty name is refused,
    // just like a type the format does not carry.
    for (const char* type : {"System.Object", "system.string", "System.Byte []", ""}) {
        auto w = Header({{"a", "System.String"}, {"b", type}});
        // With no rows to read, the error has to come from the column list itself.
        w.WriteInt32(0);
        try {
            Read(w.bytes());
            ADD_FAILURE() << type;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(
                std::string(e.what()),
                std::string("The \"") + type +
                    "\" type is not supported by this formatter during the deserialization of a DataTable "
                    "object.");
        }
    }
}

TEST(DataTableCustomFormatter, RepeatedColumnNameFails) {
    // Column names are compared without regard to case, and the error quotes the second spelling.
    auto w = Header({{"a", "System.String"}, {"A", "System.Int32"}});
    w.WriteInt32(0);
    EXPECT_EQ(ErrorText([&] { Read(w.bytes()); }), "A column named 'A' already belongs to this DataTable.");
}

TEST(DataTableCustomFormatter, EmptyStreamHasNoColumnsAndNoRows) {
    // No columns is valid as long as the row count is zero; RowsWithoutColumnsAreRejected covers
    // the other case.
    auto w = Header({});
    w.WriteInt32(0);
    const auto table = Read(w.bytes());
    EXPECT_EQ(table->ColumnCount(), 0);
    EXPECT_EQ(table->RowCount(), 0u);
}

TEST(DataTableCustomFormatter, NegativeRowCountReadsNoRows) {
    auto w = Header({{"s", "System.String"}});
    // A negative count is not an error but behaves like zero.
    w.WriteInt32(-3);
    const auto table = Read(w.bytes());
    EXPECT_EQ(table->RowCount(), 0u);
}

TEST(DataTableCustomFormatter, NothingAfterTheLastRowIsRead) {
    auto w = Header({{"s", "System.String"}});
    w.WriteInt32(1);
    w.WriteByte(0);
    w.WriteString("a");
    // The reader stops after the announced number of rows and does not ask for the stream to be
    // used up.
    w.WriteByte(0xFF);  // trailing garbage
    w.WriteByte(0xFF);
    EXPECT_EQ(Read(w.bytes())->RowCount(), 1u);
}

TEST(DataTableCustomFormatter, TableNameMarkers) {
    CardTableStreamWriter nullName;
    // Marker 1 makes the name null, which cannot become a string, so reading fails.
    nullName.WriteByte(1);
    nullName.WriteInt32(0);
    nullName.WriteInt32(0);
    EXPECT_EQ(ErrorText([&] { Read(nullName.bytes()); }),
              "Unable to cast object of type 'System.DBNull' to type 'System.String'.");

    CardTableStreamWriter noName;
    // A marker other than 0 and 1 means no value, and the table then simply has an empty name.
    noName.WriteByte(9);
    noName.WriteInt32(0);
    noName.WriteInt32(0);
    EXPECT_EQ(Read(noName.bytes())->TableName(), "");
}

TEST(DataTableCustomFormatter, CharCellsHoldOneCharacterOfUpToThreeBytes) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int expected;  // -1: fails
    };
    // For the three-byte case, 0xE2 gives 2, 0x82 gives 2 and 0xAC gives 0x2C, which join to
    // 0x2000 + 0x80 + 0x2C = 0x20AC. The surrogate case decodes to 0xD800 by the same sum, but
    // that is not a character on its own.
    const Case cases[] = {
        {{'a'}, 'a'},
        {{0xC3, 0xA9}, 0xE9},
        {{0xE2, 0x82, 0xAC}, 0x20AC},
        {{0xF0, 0x9F, 0x98, 0x80}, -1},  // outside the basic plane: no single UTF-16 unit
        {{0xC3, 0x41}, -1},              // bad continuation byte
        {{0x80}, -1},                    // stray continuation byte
        {{0xED, 0xA0, 0x80}, -1},        // a surrogate written as UTF-8
        {{0xE2, 0x82}, -1},              // cut short
    };
    for (const auto& c : cases) {
        auto w = Header({{"c", "System.Char"}});
        w.WriteInt32(1);
        w.WriteByte(0);
        // A char cell has no length prefix; its first byte tells how many bytes belong to it.
        w.WriteRaw(c.bytes);
        if (c.expected < 0) {
            // The bad inputs break different rules, so the test asks only for some exception and
            // not for one text.
            EXPECT_ANY_THROW(Read(w.bytes()));
        } else {
            EXPECT_EQ(Read(w.bytes())->Row(0).Get<char16_t>(0), static_cast<char16_t>(c.expected));
        }
    }
}

TEST(DataTableCustomFormatter, IllFormedUtf8InTextReadsAsReplacementCharacters) {
    auto w = Header({{"s", "System.String"}});
    w.WriteInt32(1);
    w.WriteByte(0);
    const std::uint8_t bad[] = {'a', 0xFF, 'b', 0xC3};
    // The length counts stored bytes, not characters. It is written by hand here because the bytes
    // are not valid text.
    w.Write7BitEncodedInt(4);
    w.WriteRaw(bad);
    // 0xFF can never occur in UTF-8, and 0xC3 starts a pair that the text ends before completing,
    // so each becomes U+FFFD. The literal is split because b is a hex digit and would otherwise be
    // taken into the escape before it.
    EXPECT_EQ(Read(w.bytes())->Row(0).Get<std::string_view>(0),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(DataTableCustomFormatter, ValuesOutsideTheirRangeFail) {
    struct Case {
        const char* type;
        std::function<void(CardTableStreamWriter&)> value;
        const char* error;
    };
    // The two DateTime cases lie one tick outside either end of the valid range, which runs from 0
    // to kMaxTicks.
    const Case cases[] = {
        {"System.DateTime", [](auto& w) { w.WriteLittleEndian(std::int64_t{-1}); },
         "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')"},
        {"System.DateTime", [](auto& w) { w.WriteLittleEndian(std::int64_t{DateTime::kMaxTicks + 1}); },
         "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')"},
        {"System.Decimal",
         [](auto& w) {
             // The scale sits in bits 16 to 23 of the fourth word, and 29 is one more than the
             // largest scale allowed, 28.
             for (std::uint32_t v : {1u, 0u, 0u, 29u << 16}) w.WriteLittleEndian(v);
         },
         "Decimal byte array constructor requires an array of length four containing valid decimal bytes."},
        {"System.Decimal",
         [](auto& w) {
             // The lowest bits of the fourth word must be zero, so a 1 there is refused although
             // sign and scale are fine.
             for (std::uint32_t v : {1u, 0u, 0u, 1u}) w.WriteLittleEndian(v);
         },
         "Decimal byte array constructor requires an array of length four containing valid decimal bytes."},
        {"System.Byte[]", [](auto& w) { w.WriteInt32(-1); },
         "Non-negative number required. (Parameter 'count')"},
    };
    for (const auto& c : cases) {
        auto w = Header({{"v", c.type}});
        w.WriteInt32(1);
        // The marker announces a value, so the error arises from the value that the case writes
        // next.
        w.WriteByte(0);
        c.value(w);
        EXPECT_EQ(ErrorText([&] { Read(w.bytes()); }), c.error) << c.type;
    }
}

TEST(DataTableCustomFormatter, EveryCutOfAStreamFailsAsEndOfStream) {
    CardTableData t = CardTable("CUT1_en", {{std::string("CUT1_1"), std::string("1"), std::string("0G")},
                                            {std::string("CUT1_2"), std::string("2"), NullCell{}}});
    // The added columns bring in a length-prefixed cell and a fixed-size one, so that cuts also
    // fall inside those.
    t.columns.push_back({"raw", ColumnType::ByteArray});
    t.columns.push_back({"when", ColumnType::DateTime});
    for (auto& row : t.rows) {
        row.push_back(std::vector<std::uint8_t>{1, 2, 3, 4});
        row.push_back(DateTime{1000});
    }
    const auto bytes = WriteCardTable(t);
    // The whole stream is read first, so the failures below can only come from the cutting.
    ASSERT_EQ(Read(bytes)->RowCount(), 2u);
    // The cuts run from the empty stream to one byte short of the full one. The last cell is a
    // non-null DateTime, so even the final byte is needed.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(ErrorText([&] { Read(part); }), "Unable to read beyond the end of the stream.") << cut;
    }
}

TEST(DataTableCustomFormatter, HugeCountsAndLengthsFailWithoutReservingForThem) {
    struct Case {
        const char* what;
        std::function<void(CardTableStreamWriter&)> write;
        const char* error;
    };
    const char* endOfStream = "Unable to read beyond the end of the stream.";
    // Each case announces far more data than it supplies, or a length that cannot be valid. The
    // first four bytes or so claim up to INT32_MAX items, so memory has to grow with the data
    // really read and not with the count.
    const Case cases[] = {
        {"column count", [](auto& w) { w.WriteInt32(INT32_MAX); }, endOfStream},
        {"row count",
         [](auto& w) {
             w.WriteInt32(1);
             w.WriteString("s");
             w.WriteString("System.String");
             w.WriteInt32(INT32_MAX);
             // The single null cell completes the first row, and the end of the stream is met in
             // the second.
             w.WriteByte(1);
         },
         endOfStream},
        {"string length",
         [](auto& w) {
             w.WriteInt32(1);
             w.Write7BitEncodedInt(0x7FFFFFFF);
             w.WriteString("abc");
         },
         endOfStream},
        {"negative string length",
         [](auto& w) {
             w.WriteInt32(1);
             // All 32 bits are set, which reads back as -1 in a signed length.
             w.Write7BitEncodedInt(0xFFFFFFFF);
         },
         "BinaryReader encountered an invalid string length of -1 characters."},
        {"seven-bit length of six bytes",
         [](auto& w) {
             w.WriteInt32(1);
             // A 32-bit number needs at most five bytes, but here the fifth still has its high bit
             // set and so asks for a sixth.
             for (int i = 0; i < 5; ++i) w.WriteByte(0xFF);
             w.WriteByte(0x01);
         },
         "Too many bytes in what should have been a 7-bit encoded integer."},
        {"byte string length",
         [](auto& w) {
             w.WriteInt32(1);
             w.WriteString("b");
             w.WriteString("System.Byte[]");
             w.WriteInt32(1);
             w.WriteByte(0);
             w.WriteInt32(INT32_MAX);
             w.WriteByte(1);
         },
         endOfStream},
    };
    for (const auto& c : cases) {
        CardTableStreamWriter w;
        // The marker and name are common to all cases, so each case starts writing at the column
        // count.
        w.WriteByte(0);
        w.WriteString("H_en");
        c.write(w);
        EXPECT_EQ(ErrorText([&] { Read(w.bytes()); }), c.error) << c.what;
    }
}

TEST(DataTableCustomFormatter, RowsWithoutColumnsAreRejected) {
    auto w = Header({});
    // Rows without columns take up no bytes, so the end of the stream would never stop a loop over
    // this count; it has to be refused up front.
    w.WriteInt32(INT32_MAX);
    EXPECT_EQ(ErrorText([&] { Read(w.bytes()); }), "A card table stream without columns cannot hold rows.");
}

TEST(DataTableCustomFormatter, CompressedStreamsAreNotSupported) {
    const auto bytes = WriteCardTable(TextTable("C_en", {"s"}, {}));
    // The bytes are a valid uncompressed stream, so it is the flag alone that causes the refusal.
    EXPECT_THROW(DataTableCustomFormatter::Deserialize(bytes, true), NotSupportedError);
}

TEST(DataTableCustomFormatter, CellDelegatesReportValueNullOrNoValue) {
    // The stream holds an int cell of 5, a null marker, a no-value marker and a string cell. The
    // calls below share one reader, so they must follow this order.
    CardTableStreamWriter w;
    w.WriteByte(0);
    w.WriteInt32(5);
    w.WriteByte(1);
    w.WriteByte(2);
    w.WriteByte(0);
    w.WriteString("t");
    BinaryReader reader(w.bytes());
    const auto value = DataTableCustomFormatter::SystemInt32BinaryReaderDelegate(reader);
    EXPECT_EQ(value.state, CellState::Value);
    EXPECT_EQ(value.value, 5);
    EXPECT_EQ(DataTableCustomFormatter::SystemInt32BinaryReaderDelegate(reader).state, CellState::Null);
    EXPECT_EQ(DataTableCustomFormatter::SystemDoubleBinaryReaderDelegate(reader).state, CellState::NoValue);
    EXPECT_EQ(DataTableCustomFormatter::SystemStringBinaryReaderDelegate(reader).value, "t");
    // Nothing is left over, which shows that the null and no-value cells consumed their marker
    // byte and no more.
    EXPECT_EQ(reader.Remaining(), 0u);
}

}  // namespace
}  // namespace catalogue::DataAccess
