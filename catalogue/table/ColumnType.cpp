// SPDX-License-Identifier: MIT
#include "catalogue/table/ColumnType.h"

namespace catalogue {

namespace {
// Translates column types to type names and back; the enum value is the array index, so the
// entries must stay in the enum's declaration order.
constexpr std::array<std::string_view, kColumnTypeCount> kNames = {
    "System.String",
    "System.Boolean",
    "System.Byte",
    "System.SByte",
    "CardDatabase.DataAccess.CardCategory",
    "System.Char",
    "System.Int16",
    "System.UInt16",
    "System.Int32",
    "System.UInt32",
    "System.Int64",
    "System.UInt64",
    "System.Single",
    "System.Double",
    "System.Decimal",
    "System.Guid",
    "System.DateTime",
    "System.TimeSpan",
    "System.Byte[]",
};
}  // namespace

// The index is unchecked, so type must be a declared enumerator.
std::string_view ColumnTypeName(ColumnType type) {
    return kNames[static_cast<std::size_t>(type)];
}

// Compares exactly, including case; an unknown name gives nullopt.
std::optional<ColumnType> ColumnTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ColumnType>(i);
    return std::nullopt;
}

}  // namespace catalogue
