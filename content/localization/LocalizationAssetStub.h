// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/SettingsAsset.h"

namespace content {

// The built-in texts of start-up, one column per language, read before the downloaded string tables
// exist ("LocalizationAssetStub" in the resources).
class LocalizationAssetStub : public engine::SettingsAsset {
  public:
    static constexpr const char* kResourceName = "LocalizationAssetStub";

    struct LocalizationStubObj {
        std::string resourceID;
        std::string EN, FR, IT, DE, ES, PTBR, RU, JA;

        // The column of a language tag; any tag outside the eight reads the English one.
        const std::string& Column(std::string_view tag) const;
    };

    // Loaded from the resources on first use; none, with an error logged, when the asset is missing.
    static std::shared_ptr<LocalizationAssetStub> instance();
    // Tests put their own table in place; none goes back to the resources.
    static void SetInstance(std::shared_ptr<LocalizationAssetStub> stub);

    // The current language's cell of the first row with exactly this id, an empty one included;
    // "MISSING STRING < id > " when no row has it.
    std::string GetString(std::string_view resourceID) const;
    static std::string MissingString(std::string_view resourceID);

    std::vector<LocalizationStubObj> localizationStubObjs;

  protected:
    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;
};

}  // namespace content
