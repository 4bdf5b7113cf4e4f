// SPDX-License-Identifier: MIT
#include "tools/cardtables/CardTableWriter.h"

#include "catalogue/data/Utf8.h"

namespace cardtables {
namespace {

using catalogue::ColumnType;

// Turns a card table held in memory into one byte stream: a zero byte, the table name, the column
// descriptions, the row count, then the cells row by row. WriteCardTable drives this and passes
// every cell to WriteCell, which picks the encoding from the column's type rather than from the
// value the cell holds. Expect joins the two: a cell holding another C++ type throws instead of
// being converted. The bytes gather in one CardTableStreamWriter and are handed over at the end,
// so a table that throws yields no partial stream.
template <class T>
const T& Expect(const CardTableCell& cell, ColumnType type) {
    // The result refers into the cell itself, so it is valid only as long as the cell is.
    if (const T* v = std::get_if<T>(&cell)) return *v;
    throw CardTableWriteError("a cell does not hold a value of its column's type " +
                              std::string(catalogue::ColumnTypeName(type)));
}

}  // namespace

// Lowest seven bits go first, and the high bit of a byte says that more follow: 300 becomes 0xAC,
// 0x02. Zero still writes one byte.
void CardTableStreamWriter::Write7BitEncodedInt(std::uint32_t v) {
    while (v >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(v));
}

void CardTableStreamWriter::WriteString(std::string_view utf8) {
    // The prefix counts bytes, not characters: a two-byte "é" has length 2.
    Write7BitEncodedInt(static_cast<std::uint32_t>(utf8.size()));
    WriteRaw({reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
}

// Takes the first column whose name matches exactly, case included. Callers must check for -1
// before using the result as an index.
int CardTableData::ColumnIndex(std::string_view columnName) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == columnName) return static_cast<int>(i);
    return -1;
}

// A null cell is a single marker byte whatever the column's type. The marker is written before the
// value is checked, so after a throw the writer holds half a cell and its bytes are of no use.
void WriteCell(CardTableStreamWriter& w, ColumnType type, const CardTableCell& cell) {
    if (std::holds_alternative<NullCell>(cell)) {
        w.WriteByte(1);
        return;
    }
    w.WriteByte(0);
    // There is no default case: a new column type needs its own, or its cells would be a marker
    // without a value.
    switch (type) {
        case ColumnType::String:
            w.WriteString(Expect<std::string>(cell, type));
            return;
        case ColumnType::Boolean:
            w.WriteByte(Expect<bool>(cell, type) ? 1 : 0);
            return;
        case ColumnType::Byte:
        case ColumnType::CardCategory:
            w.WriteByte(Expect<std::uint8_t>(cell, type));
            return;
        case ColumnType::SByte:
            w.WriteLittleEndian(Expect<std::int8_t>(cell, type));
            return;
        // Unlike a string, a character has no length prefix.
        case ColumnType::Char: {
            std::string utf8;
            catalogue::DataAccess::AppendUtf8(utf8, Expect<char16_t>(cell, type));
            w.WriteRaw({reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
            return;
        }
        case ColumnType::Int16:
            w.WriteLittleEndian(Expect<std::int16_t>(cell, type));
            return;
        case ColumnType::UInt16:
            w.WriteLittleEndian(Expect<std::uint16_t>(cell, type));
            return;
        case ColumnType::Int32:
            w.WriteLittleEndian(Expect<std::int32_t>(cell, type));
            return;
        case ColumnType::UInt32:
            w.WriteLittleEndian(Expect<std::uint32_t>(cell, type));
            return;
        case ColumnType::Int64:
            w.WriteLittleEndian(Expect<std::int64_t>(cell, type));
            return;
        case ColumnType::UInt64:
            w.WriteLittleEndian(Expect<std::uint64_t>(cell, type));
            return;
        case ColumnType::Single:
            w.WriteLittleEndian(Expect<float>(cell, type));
            return;
        case ColumnType::Double:
            w.WriteLittleEndian(Expect<double>(cell, type));
            return;
        case ColumnType::Decimal: {
            const auto& d = Expect<catalogue::Decimal>(cell, type);
            w.WriteLittleEndian(d.lo);
            w.WriteLittleEndian(d.mid);
            w.WriteLittleEndian(d.hi);
            w.WriteLittleEndian(d.flags);
            return;
        }
        // The first three fields are written as little-endian integers, the last one byte for byte
        // as stored.
        case ColumnType::Guid: {
            const auto& g = Expect<catalogue::Guid>(cell, type);
            w.WriteLittleEndian(g.data1);
            w.WriteLittleEndian(g.data2);
            w.WriteLittleEndian(g.data3);
            w.WriteRaw(g.data4);
            return;
        }
        case ColumnType::DateTime:
            w.WriteLittleEndian(Expect<catalogue::DateTime>(cell, type).ticks);
            return;
        case ColumnType::TimeSpan:
            w.WriteLittleEndian(Expect<catalogue::TimeSpan>(cell, type).ticks);
            return;
        // The length is a fixed four-byte integer here, not the 7-bit form that strings use.
        case ColumnType::ByteArray: {
            const auto& bytes = Expect<std::vector<std::uint8_t>>(cell, type);
            w.WriteInt32(static_cast<std::int32_t>(bytes.size()));
            w.WriteRaw(bytes);
            return;
        }
    }
}

std::vector<std::uint8_t> WriteCardTable(const CardTableData& table) {
    CardTableStreamWriter w;
    w.WriteByte(0);
    w.WriteString(table.name);
    w.WriteInt32(static_cast<std::int32_t>(table.columns.size()));
    for (const auto& column : table.columns) {
        w.WriteString(column.name);
        w.WriteString(catalogue::ColumnTypeName(column.type));
    }
    w.WriteInt32(static_cast<std::int32_t>(table.rows.size()));
    for (const auto& row : table.rows) {
        // Checked before the cells are written, because the loop below uses one index for both the
        // row and the columns.
        if (row.size() != table.columns.size())
            throw CardTableWriteError("a row of " + std::to_string(row.size()) + " cells in a table of " +
                                      std::to_string(table.columns.size()) + " columns");
        for (std::size_t c = 0; c < row.size(); ++c) WriteCell(w, table.columns[c].type, row[c]);
    }
    return w.Take();
}

}  // namespace cardtables
