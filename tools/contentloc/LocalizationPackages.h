// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentpack/ContentPack.h"

namespace contentloc {

// The server folder of the language packages.
inline constexpr const char* kFolder = "localization/";

// The eight language tags, in the order of the built-in table's columns.
const std::vector<std::string>& LanguageTags();

// Texts of the content itself (set and series titles): by key, then by language tag; a language
// without one gets the English text.
using ExtraTexts = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

// One "localization_" + tag package per language, each holding the string table of that name: the
// start-up texts of the built-in table, the texts the screens look up and the extra texts. Throws
// std::runtime_error when the built-in table cannot be read from the resources.
std::vector<contentpack::BuiltPackage> BuildLocalizationPackages(const ExtraTexts& extra = {});

}  // namespace contentloc
