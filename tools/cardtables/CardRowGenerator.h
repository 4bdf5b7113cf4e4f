// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/cardtables/CardTableWriter.h"

namespace cardtables {

// The made-up card game's card tables: deterministic for the same options.
struct CardSetOptions {
    std::string setId = "ALP1";  // letters, then digits: the catalogue's set-id form
    std::string language = "en";
    int cards = 200;           // rows with a card number, alternate-art versions included
    int placeholderCards = 0;  // extra rows whose card id ends with "_PH" (unreleased placeholders)
    bool promoSet = false;     // every card carries the promo format character
    std::uint32_t seed = 1;
};

// Languages whose "XX Card Name" columns every table carries, in column order.
const std::vector<std::string>& CardNameLanguages();

// Columns: "cardID", "EN Card #", "EN Format", "Kind20?", "quantity" (Int32, 0), "baseEvolution",
// "EN Type", "Dust Rarity Code", "Rarity Sort" (Int32: the rarity's sort value, for range filters),
// then one "XX Card Name" per language; some creature names begin with the franchise word, most with
// its accent, some without. The table is named
// setId + "_" + language; card ids are setId + "_" + the printed number.
CardTableData GenerateCardTable(const CardSetOptions& options);

// A set id of the generated catalogue: series i (0-based) and its set number j (1-based), such as
// "ALP1"; series names are made of letters only.
std::string GeneratedSetId(int series, int set);

}  // namespace cardtables
