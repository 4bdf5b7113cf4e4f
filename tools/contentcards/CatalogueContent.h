// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentpack/ContentPack.h"

namespace contentcards {

struct CatalogueOptions {
    int sets = 12;
    int cardsPerSet = 30;
    // The large catalogue: tables, descriptions, series logos and small thumbnails only (no full images,
    // no set pictures).
    bool large = false;
    std::vector<std::string> languages = {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"};
    // Release dates are set around this time: the future set one year after it.
    std::chrono::sys_seconds now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Thumbnail and full image sizes in pixels; the large catalogue keeps thumbnails within 24 x 34.
    int thumbnailWidth = 90, thumbnailHeight = 126;
    int fullWidth = 300, fullHeight = 420;
};

// What a set of the sample is, for tools and tests that check the content.
struct SetSummary {
    std::string setId;
    std::string seriesId;
    int cards = 0;        // rows with a card number in the newest table
    int releases = 1;     // released card tables
    bool future = false;  // released one year after `now`: hidden
    bool disabled = false;
    bool promo = false;
    std::string alternateId;  // an alternate-id table shown as part of the set
};

struct CatalogueContent {
    std::vector<contentpack::PackageSpec> packages;
    // Web configuration values the catalogue reads.
    std::vector<std::pair<std::string, std::string>> configValues;
    std::vector<SetSummary> sets;
    std::vector<std::string> seriesIds;
    // Texts the catalogue's descriptions name by key (set and series titles): by key, then by language.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> texts;
};

// The catalogue of the made-up game; deterministic for the same options.
CatalogueContent BuildCatalogueContent(const CatalogueOptions& options);

// A round symbol in colours drawn from the id (set symbols, series accents), size x size pixels.
std::string DrawSymbol(const std::string& id, int size);
// A rounded banner with the title written large (set and series logos), its language small beneath it.
std::string DrawLogo(const std::string& title, const std::string& lang, int width, int height);
// A repeating band of stripes in colours drawn from the id (series header patterns).
std::string DrawPattern(const std::string& id, int width, int height);

// PNG card art that differs visibly from card to card: colours, shapes and the printed number.
std::string DrawCardArt(const std::string& setId, const std::string& printedNumber, const std::string& type,
                        const std::string& lang, int width, int height);

}  // namespace contentcards
