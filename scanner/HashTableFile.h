// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scanner {

// The library the app's own serialisable classes belong to.
inline constexpr const char* kAppLibrary =
    "CardCollector, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kHashTableClass = "HashSaveFile";

// The hash table: four parallel arrays, entry i of each hash array belonging to labels[i].
struct HashTableData {
    std::vector<std::string> labels;
    std::vector<std::vector<std::uint8_t>> fullCardPHashes;
    std::vector<std::vector<std::uint8_t>> illustrationPHashes;
    std::vector<std::vector<std::uint8_t>> illustrationDHashes;

    bool operator==(const HashTableData&) const = default;
};

// Throws engine::nrbf::NrbfError when the arrays are not all as long as the labels.
std::vector<std::uint8_t> WriteHashTable(const HashTableData& table,
                                         std::string_view libraryName = kAppLibrary);

// Throws engine::nrbf::NrbfError on damaged bytes, a root of another class, null entries or arrays of unequal
// length.
HashTableData ReadHashTable(std::span<const std::uint8_t> bytes);

}  // namespace scanner
