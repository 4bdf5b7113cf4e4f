// SPDX-License-Identifier: MIT
#include "catalogue/data/HardcodedRarityManifest.h"

namespace catalogue::DataAccess {

// Fills the fixed rarity list, then indexes it by code and by internal name. Both maps hold
// pointers to the list's elements instead of copies, so the vector must not grow or be reassigned
// once the loop has run. Nothing sorts the rows: they stand in ascending sort value, as
// IRarityManifest requires, and a new row has to be written at its sorted place.
HardcodedRarityManifest::HardcodedRarityManifest()
    : definitions_{
          {"C", "Common", 0},
          {"U", "Uncommon", 1},
          {"R", "Rare", 2},
          {"H", "RareHolo", 3},
          {"GR", "GlimmerRare", 10},
          {"GRH", "GlimmerRareHolo", 11},
          {"SH", "Shiny", 12},
          {"UMR", "UmbralRare", 13},
          {"TMR", "TidemarkRare", 14},
          {"ECR", "EchoRare", 15},
          {"PMR", "PrimeRare", 16},
          {"BDR", "BondRare", 20},
          {"RDR", "RadiantRare", 21},
          {"CHR", "CharacterRare", 22},
          {"SGR", "SurgeRare", 23},
          {"APR", "ApexRare", 24},
          {"2R", "DoubleRare", 25},
          {"2R-C", "DoubleRareC", 26},
          {"IR", "IllustrationRare", 27},
          {"NXR", "NexusRare", 40},
          {"NXH", "NexusRareHolo", 41},
          {"ZNR", "ZenithRare", 42},
          {"ZNH", "ZenithRareHolo", 43},
          {"RU", "RareUltra", 50},
          {"CRW", "CrownRare", 51},
          {"CRWH", "CrownRareHolo", 52},
          {"CRU", "CharacterRareUltra", 53},
          {"GLU", "GlimmerRareUltra", 54},
          {"SIR", "SpecialIllustrationRare", 56},
          {"UR", "UltraRare", 57},
          {"UR-C", "UltraRareC", 58},
          {"RR", "RareRainbow", 70},
          {"SR", "RareSecret", 80},
          {"CSR", "CharacterRareSecret", 81},
          {"GLS", "GlimmerRareSecret", 82},
          {"HR", "HyperRare", 83},
          {"KvelHRBE", "HyperRareBasicEnergy", 86},
          {"P", "RarePromo", 99},
          {"TST", "TestRare", 997},
          {"UNK", "Unknown", 998},
          {"NONE", "NoRarity", 999},
      } {
    // The loop variable must stay a reference, since the address of a per-iteration copy would
    // dangle. emplace keeps the first entry for a repeated key, so a second row with the same code
    // would be in the list but not found by it.
    for (const auto& d : definitions_) {
        byCode_.emplace(d.RarityCode, &d);
        byName_.emplace(d.InternalName, &d);
    }
}

}  // namespace catalogue::DataAccess
