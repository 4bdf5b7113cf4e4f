// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocTable.h"
#include "engine/packages/Asset.h"

namespace content {

// One language's string table, as a "localization_" content package holds it.
class LocalizationAsset : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "LocalizationAsset";
    std::string_view typeName() const override { return kTypeName; }

    void FromJson(const Json& json) override;
    Json ToJson() const;

    std::string languageID;
    LocTable locTable;
};

}  // namespace content
