// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "tools/contentpack/ContentPack.h"

namespace contentloc {

// The server folder of the language packages.
inline constexpr const char* kFolder = "localization/";

// The eight language tags, in the order of the built-in table's columns.
const std::vector<std::string>& LanguageTags();

// One "localization_" + tag package per language, each holding the string table of that name: the
// start-up texts of the built-in table and the texts the screens look up. Throws std::runtime_error
// when the built-in table cannot be read from the resources.
std::vector<contentpack::BuiltPackage> BuildLocalizationPackages();

}  // namespace contentloc
