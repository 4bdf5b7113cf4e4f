// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "catalogue/data/DataRowWrapper.h"

namespace catalogue {

// Names derived from a card row: image assets and their resources folders, the localised card name and
// the card material. LANG is the current language tag upper-cased.
class DataRowWrapperExtensions {
  public:
    static std::string GetLocalizedImageFileName(const DataRowWrapper& row);
    static std::string GetEnglishImageFileName(const DataRowWrapper& row);
    static std::string GetLocalizedThumbnailFilePath(const DataRowWrapper& row);
    static std::string GetEnglishThumbnailFilePath(const DataRowWrapper& row);
    static std::string GetLocalizedFullCardFilePath(const DataRowWrapper& row);
    static std::string GetEnglishFullCardFilePath(const DataRowWrapper& row);
    static std::string GetLocalizedCardName(const DataRowWrapper& row);
    // None for the plain material.
    static std::optional<std::string> GetShaderMaterialName(const DataRowWrapper& row);
    // The rule on the three cell texts, null cells read as empty text.
    static std::optional<std::string> ShaderMaterialName(const std::string& format, const std::string& rarity,
                                                         const std::string& type);
};

}  // namespace catalogue
