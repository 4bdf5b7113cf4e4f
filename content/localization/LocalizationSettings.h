// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/SystemLanguage.h"
#include "engine/resources/SettingsAsset.h"

namespace content {

// Which language tag the app shows, worked out once a run from the user's stored choice or the device
// language ("LocalizationSettings" in the resources).
class LocalizationSettings : public engine::SettingsAsset {
  public:
    static constexpr const char* kResourceName = "LocalizationSettings";
    // The stored choice: a system language number.
    static constexpr const char* kLanguagePreference = "SetLanguage";

    struct LanguageMap {
        std::string languageId;
        std::vector<engine::SystemLanguage> applicableLanguages;
    };

    // Loaded from the resources on first use; none, with an error logged, when the asset is missing.
    static std::shared_ptr<LocalizationSettings> instance();
    // The instance, or a new asset's defaults where there is none, for callers that must go on.
    static std::shared_ptr<LocalizationSettings> instanceOrDefaults();
    // Tests put their own settings in place; none goes back to the resources.
    static void SetInstance(std::shared_ptr<LocalizationSettings> settings);

    std::string GetLanguageTag();
    // Stores the first system language that maps to the tag (0 for an unknown tag) and saves at once.
    void ChangeLanguage(const std::string& newLanguage);

    bool useLanguageTags = true;
    bool useEnglishForMissingValues = true;
    bool alwaysUseEnglish = true;
    bool useForceLanguage = false;
    engine::SystemLanguage forceLanguage = engine::SystemLanguage::English;
    std::string fallbackLanguage = "en";
    std::vector<LanguageMap> languageMaps;
    std::string currentLanguage;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;
};

}  // namespace content
