// SPDX-License-Identifier: MIT
#include "ui/scan/ScanTipPictures.h"

#include <string>

#include "content/assets/AssetBundleManager.h"

// Loads the picture package unless it is already loaded, then gives each filled slot its sprite;
// without a bundle manager the images stay as they are.
void ScanTipPictures::Start() {
    StartRoutine(Load());
}

engine::Routine ScanTipPictures::Load() {
    // This object may be gone when the load ends, so the reference is tested before Show.
    engine::Ref<ScanTipPictures> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    if (!bundles->IsAssetBundleLoaded(kPackage)) co_await bundles->LoadAssetBundle(kPackage, 0, {}, false);
    if (self) Show();
}

void ScanTipPictures::Show() {
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles || !bundles->IsAssetBundleLoaded(kPackage)) return;
    // Slot 0 takes scan_tip_1; an empty slot is skipped without shifting the later numbers.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i]) continue;
        const std::string name = kPicturePrefix + std::to_string(i + 1);
        pictures[i]->SetSprite(
            bundles->LoadAssetFromAssetBundle<engine::packages::Sprite>(kPackage, name, ""));
    }
}
