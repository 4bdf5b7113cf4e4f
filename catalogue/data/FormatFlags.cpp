// SPDX-License-Identifier: MIT
#include "catalogue/data/FormatFlags.h"

#include <array>

namespace catalogue::DataAccess {
namespace {

// Index = bit position.
constexpr std::array<const char*, 35> kNames = {
    "Basic_Energy", "Basic_Stage",  "Stage_1", "Stage_2", "Kind_04",        "Kind_05", "Kind_06",
    "Supporter",    "Item_Trainer", "Stadium", "Tool",    "Special_Energy", "Kind_12", "Kind_13",
    "Kind_14",      "Promo",        "Kind_16", "Kind_17", "Kind_18",        "Kind_19", "Kind_20",
    "Kind_21",      "Kind_22",      "Kind_23", "Kind_24", "Kind_25",        "Kind_26", "Kind_27",
    "Kind_28",      "Kind_29",      "Kind_30", "Kind_31", "Kind_32",        "Kind_33", "Kind_34",
};

// Ones in the low 35 positions, one per name, so the mask is 0x7FFFFFFFF and grows with kNames.
// The shift needs fewer than 64 names.
constexpr std::uint64_t kDefinedBits = (std::uint64_t{1} << kNames.size()) - 1;

}  // namespace

const char* FormatFlagName(FormatFlags flag) {
    const auto bits = static_cast<std::uint64_t>(flag);
    if (bits == 0) return "None";
    // Clearing the lowest set bit leaves something only when two or more are set: 0x6 & 0x5 is
    // 0x4, so Stage_1 | Stage_2 has no single name.
    if ((bits & (bits - 1)) != 0 || (bits & ~kDefinedBits) != 0) return nullptr;
    // Zero has returned above, which matters because the builtin is undefined for it. Stage_1 is
    // 0x4, giving index 2.
    return kNames[static_cast<std::size_t>(__builtin_ctzll(bits))];
}

std::string ToString(FormatFlags flags) {
    const auto bits = static_cast<std::uint64_t>(flags);
    if (bits == 0) return "None";
    // Printed from the signed value, so ~FormatFlags::None reads "-1".
    if ((bits & ~kDefinedBits) != 0) return std::to_string(static_cast<std::int64_t>(flags));
    std::string text;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if ((bits >> i) & 1) {
            if (!text.empty()) text += ", ";
            text += kNames[i];
        }
    }
    return text;
}

}  // namespace catalogue::DataAccess
