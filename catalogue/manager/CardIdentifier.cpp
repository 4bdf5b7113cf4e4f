// SPDX-License-Identifier: MIT
#include "catalogue/manager/CardIdentifier.h"

#include <charconv>

#include "catalogue/manager/CatalogueLanguage.h"
#include "engine/base/AsciiText.h"

namespace catalogue {
namespace {

// Splits a card key from its end into set id, card number and suffix, so a set id may itself
// contain "_". "Ab.5_12a_x" gives SetID "ab-5", FullID "ab-5_12a", CardID "12a", CardIndex 12 and
// the alternate-art flag. The constructor fills every field or throws; GetAssetBundleName then
// builds on them.
std::string Normalised(std::string_view part) {
    std::string out = engine::AsciiLower(std::string(part));
    for (char& c : out)
        if (c == '.') c = '-';
    return out;
}

}  // namespace

CardIdentifier::CardIdentifier(std::string_view fullID) {
    const std::size_t last = fullID.rfind('_');
    // A "_" at position 0 is refused here because last - 1 below would wrap round.
    if (last == std::string_view::npos || last == 0)
        throw std::invalid_argument("Card key has fewer than two '_': " + std::string(fullID));
    const std::size_t before = fullID.rfind('_', last - 1);
    if (before == std::string_view::npos)
        throw std::invalid_argument("Card key has fewer than two '_': " + std::string(fullID));
    const std::string_view number = fullID.substr(before + 1, last - before - 1);
    FullID = Normalised(fullID.substr(0, last));
    SetID = Normalised(fullID.substr(0, before));
    IsAlternateArt = !number.empty() && number.back() == 'a';
    std::string_view digits = IsAlternateArt ? number.substr(0, number.size() - 1) : number;
    // A leading sign is allowed, as the platform's integer parser takes it.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, CardIndex);
    // All of the text must be used and fit 32 bits: "12b" fails, while "007" gives 7.
    if (digits.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("Card number is not a decimal number: " + std::string(number));
    CardID = std::string(number);
}

std::string CardIdentifier::GetAssetBundleName() const {
    // The language is read at each call, so the name follows a change of language.
    return SetID + "_" + CardID + "_" + engine::AsciiLower(CatalogueLanguage::Current());
}

}  // namespace catalogue
