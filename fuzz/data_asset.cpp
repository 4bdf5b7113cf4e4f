// SPDX-License-Identifier: MIT
// A JSON data asset as a package's asset loader makes it; FUZZ_ASSET_TYPE names the type.
#include <nlohmann/json.hpp>

#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "content/localization/LocalizationAsset.h"
#include "engine/packages/AssetTypes.h"
#include "engine/packages/PackageArchive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)engine::packages::AssetTypes::MakeDataAsset<FUZZ_ASSET_TYPE>(
            "asset", std::string(fuzz::Text(data, size)));
    } catch (const nlohmann::json::exception&) {
    } catch (const engine::packages::PackageError&) {
    }
    return 0;
}
