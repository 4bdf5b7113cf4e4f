// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace catalogue {

// The value types a card table column can hold, one per type name of the card table stream.
enum class ColumnType : std::uint8_t {
    String,
    Boolean,
    Byte,
    SByte,
    CardCategory,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    Guid,
    DateTime,
    TimeSpan,
    ByteArray,
};

inline constexpr int kColumnTypeCount = 19;

// The types a filter compares as numbers (Decimal, dates and times are compared by their own rules).
constexpr bool IsNumberType(ColumnType type) {
    switch (type) {
        case ColumnType::Byte:
        case ColumnType::CardCategory:
        case ColumnType::SByte:
        case ColumnType::Int16:
        case ColumnType::UInt16:
        case ColumnType::Int32:
        case ColumnType::UInt32:
        case ColumnType::Int64:
        case ColumnType::UInt64:
        case ColumnType::Single:
        case ColumnType::Double:
            return true;
        default:
            return false;
    }
}

// "System.String", "CardDatabase.DataAccess.CardCategory", "System.Byte[]" and so on; matched exactly.
std::string_view ColumnTypeName(ColumnType type);
std::optional<ColumnType> ColumnTypeFromName(std::string_view name);

// 96-bit scaled decimal as the stream stores it: the three words of the unsigned integer, then the
// flags word (scale in bits 16 to 23, sign in bit 31).
struct Decimal {
    std::uint32_t lo = 0, mid = 0, hi = 0, flags = 0;
    int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
    bool Negative() const { return (flags & 0x80000000u) != 0; }
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0, data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    friend bool operator==(const Guid&, const Guid&) = default;
};

// 100-nanosecond ticks since 0001-01-01 00:00:00, no time-zone kind.
struct DateTime {
    std::int64_t ticks = 0;
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Signed 100-nanosecond ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace catalogue
