// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace catalogue::DataAccess {

// One bit per card kind; the bits are stored and sent, so their positions never change.
enum class FormatFlags : std::int64_t {
    None = 0,
    Basic_Energy = 0x1,
    Basic_Stage = 0x2,
    Stage_1 = 0x4,
    Stage_2 = 0x8,
    Kind_04 = 0x10,
    Kind_05 = 0x20,
    Kind_06 = 0x40,
    Supporter = 0x80,
    Item_Trainer = 0x100,
    Stadium = 0x200,
    Tool = 0x400,
    Special_Energy = 0x800,
    Kind_12 = 0x1000,
    Kind_13 = 0x2000,
    Kind_14 = 0x4000,
    Promo = 0x8000,
    Kind_16 = 0x10000,
    Kind_17 = 0x20000,
    Kind_18 = 0x40000,
    Kind_19 = 0x80000,
    Kind_20 = 0x100000,
    Kind_21 = 0x200000,
    Kind_22 = 0x400000,
    Kind_23 = 0x800000,
    Kind_24 = 0x1000000,
    Kind_25 = 0x2000000,
    Kind_26 = 0x4000000,
    Kind_27 = 0x8000000,
    Kind_28 = 0x10000000,
    Kind_29 = 0x20000000,
    Kind_30 = 0x40000000,
    Kind_31 = 0x80000000,
    Kind_32 = 0x100000000,
    Kind_33 = 0x200000000,
    Kind_34 = 0x400000000,
};

constexpr FormatFlags operator|(FormatFlags a, FormatFlags b) {
    return static_cast<FormatFlags>(static_cast<std::int64_t>(a) | static_cast<std::int64_t>(b));
}
constexpr FormatFlags operator&(FormatFlags a, FormatFlags b) {
    return static_cast<FormatFlags>(static_cast<std::int64_t>(a) & static_cast<std::int64_t>(b));
}
constexpr FormatFlags operator~(FormatFlags a) {
    return static_cast<FormatFlags>(~static_cast<std::int64_t>(a));
}
constexpr FormatFlags& operator|=(FormatFlags& a, FormatFlags b) {
    return a = a | b;
}
constexpr FormatFlags& operator&=(FormatFlags& a, FormatFlags b) {
    return a = a & b;
}

constexpr bool HasFlag(FormatFlags set, FormatFlags flag) {
    return (set & flag) == flag;
}

// The member's name for a single defined bit, else nullptr.
const char* FormatFlagName(FormatFlags flag);

// Names of the set bits in ascending order joined by ", "; "None" for 0. A value with a bit that no
// member names reads as its decimal number, as the platform writes such a flag set.
std::string ToString(FormatFlags flags);

}  // namespace catalogue::DataAccess
