// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/packages/Asset.h"
#include "engine/routine/Routine.h"

namespace catalogue {

class SeriesInfo : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "SeriesInfo";
    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;
    // The stored form FromJson reads; the sample content is written with it.
    Json ToJson() const;

    // series id + "_logo_" + the language tag: package and asset alike.
    std::string LogoName() const;
    // Loads the logo's package when needed, then the logo itself (none when missing).
    engine::Routine LoadLogo();

    std::string seriesID;
    std::string seriesTitle;
    // Names of the header images in the series package.
    std::string pattern;
    std::string accent;
    std::shared_ptr<engine::packages::Sprite> seriesLogo;
};

}  // namespace catalogue
