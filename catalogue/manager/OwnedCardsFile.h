// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {

// A dictionary from set id to card numbers, in the dictionary's own order.
using OwnedCardsData = std::vector<std::pair<std::string, std::vector<std::int32_t>>>;

// One stream holding the dictionary as a freshly filled one serialises, with the default text comparer.
std::vector<std::uint8_t> WriteOwnedCards(const OwnedCardsData& sets);

// Reads the dictionary from the stream at the start of `bytes`, whatever comparer it names; bytes after
// its end record are ignored. Each list gives its first `_size` items. Throws engine::nrbf::NrbfError on
// damaged or foreign bytes, a set named twice, and on zero bytes (a file not yet written is the caller's
// case).
OwnedCardsData ReadOwnedCards(std::span<const std::uint8_t> bytes);

}  // namespace catalogue
