// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/table/ColumnType.h"

namespace cardtables {

// Writes the card table stream: little-endian, strings with a 7-bit length prefix, cells with a
// marker byte (0 value, 1 null). The low-level calls let tests build damaged streams too.
class CardTableStreamWriter {
  public:
    void WriteByte(std::uint8_t b) { bytes_.push_back(b); }
    void WriteInt32(std::int32_t v) { WriteLittleEndian(v); }
    void Write7BitEncodedInt(std::uint32_t v);
    // Length prefix, then the bytes as they are.
    void WriteString(std::string_view utf8);
    void WriteRaw(std::span<const std::uint8_t> raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

    template <class T>
    void WriteLittleEndian(T v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

struct CardTableColumn {
    std::string name;
    catalogue::ColumnType type = catalogue::ColumnType::String;
};

struct NullCell {
    friend bool operator==(NullCell, NullCell) { return true; }
};

// One cell: null, or a value of the C++ type that stands for its column's type (std::uint8_t for
// Byte and CardCategory, char16_t for Char, std::vector<std::uint8_t> for Byte[]).
using CardTableCell = std::variant<NullCell, std::string, bool, std::uint8_t, std::int8_t, char16_t,
                                   std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                                   std::uint64_t, float, double, catalogue::Decimal, catalogue::Guid,
                                   catalogue::DateTime, catalogue::TimeSpan, std::vector<std::uint8_t>>;

struct CardTableData {
    std::string name;
    std::vector<CardTableColumn> columns;
    std::vector<std::vector<CardTableCell>> rows;

    int ColumnIndex(std::string_view columnName) const;
};

// Thrown for a row of the wrong width or a cell whose value does not fit its column's type.
class CardTableWriteError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

void WriteCell(CardTableStreamWriter& writer, catalogue::ColumnType type, const CardTableCell& cell);
std::vector<std::uint8_t> WriteCardTable(const CardTableData& table);

}  // namespace cardtables
