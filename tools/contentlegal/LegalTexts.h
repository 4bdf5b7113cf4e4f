// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentlegal {

// The language tags the texts are written in, in the order of the built-in start-up table.
const std::vector<std::string>& LegalLanguageTags();

// The text of kind "tou" or "privacy" in the language: sections of a few lines, long enough for the
// long-text viewer to cut into several blocks.
std::string LegalText(const std::string& kind, const std::string& tag);

// Writes legal/tou_<tag>.txt and legal/privacy_<tag>.txt for every tag below root; the web configuration
// then names root's address + "legal/" as "tou_path" and "privacy_path". The first error, or empty.
std::string WriteLegalTexts(const std::filesystem::path& root);

}  // namespace contentlegal
