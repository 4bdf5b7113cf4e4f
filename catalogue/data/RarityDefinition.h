// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace catalogue::DataAccess {

// Plain record tying a rarity's short code to its internal name and sort value; the "GR" row
// prints as "GlimmerRare (GR, 10)".
struct RarityDefinition {
    std::string RarityCode;
    std::string InternalName;
    std::int32_t RaritySortValue = 0;

    // "InternalName (RarityCode, RaritySortValue)"
    std::string ToString() const {
        return InternalName + " (" + RarityCode + ", " + std::to_string(RaritySortValue) + ")";
    }
};

}  // namespace catalogue::DataAccess
