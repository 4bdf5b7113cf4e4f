// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace catalogue {

// The card key of the scanner's hash labels: set id, "_", card number ("12" or "12a"), "_", suffix.
class CardIdentifier {
  public:
    // Throws std::invalid_argument for a key with fewer than two "_" or a number part that is not a
    // decimal number once a final "a" is removed.
    explicit CardIdentifier(std::string_view fullID);

    // set id + "_" + card id + "_" + the current language tag lower-cased: the card image package.
    std::string GetAssetBundleName() const;

    std::string FullID;
    std::string SetID;
    bool IsAlternateArt = false;
    std::int32_t CardIndex = 0;
    std::string CardID;
};

}  // namespace catalogue
