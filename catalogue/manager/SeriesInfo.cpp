// SPDX-License-Identifier: MIT
#include "catalogue/manager/SeriesInfo.h"

#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"

namespace catalogue {

// Names and loads the logo of a series in the current language; series "ab" with the tag "en"
// gives "ab_logo_en".
std::string SeriesInfo::LogoName() const {
    return seriesID + "_logo_" + CatalogueLanguage::Current();
}

engine::Routine SeriesInfo::LoadLogo() {
    const std::string name = LogoName();
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    if (!bundles->IsAssetBundleLoaded(name)) co_await bundles->LoadAssetBundle(name);
    // The package manager may have gone during the wait; seriesLogo then stays as it was.
    if (!manager) co_return;
    seriesLogo = manager->LoadAssetFromAssetBundle<engine::packages::Sprite>(name, name, "SeriesLogos/");
}

}  // namespace catalogue
