// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/localization/LocalizationAsset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace content {

// The downloaded string tables of the current language (and English to fill gaps) and the look-up of
// the texts every label shows.
class LocalizationManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kPackagePrefix = "localization_";
    static constexpr const char* kResourcesPath = "Localization/";

    // None, with "Failed to get Instance of type LocalizationManager" logged, when none is registered.
    static LocalizationManager* instance();

    void Awake() override;
    void OnDestroy() override;

    // Loads "localization_" + the current tag, and "localization_en" when English may fill in.
    engine::Routine LoadLanguage();
    // The id is looked up in lower case. Without a loaded table every id counts as missing.
    std::string GetString(std::string_view resourceID) const;
    // Whether GetString finds a text that is not empty, in the current table or the English one it may
    // fall back to; asks quietly.
    bool HasText(std::string_view resourceID) const;
    std::string GetCurrentLanguage() const;

    bool dontDestroyOnLoad = true;
    std::shared_ptr<LocalizationAsset> loadedLocTable;
    std::shared_ptr<LocalizationAsset> enFallbackLocTable;

  private:
    engine::Routine LoadTable(std::string tag, std::shared_ptr<LocalizationAsset>& into);
};

}  // namespace content
