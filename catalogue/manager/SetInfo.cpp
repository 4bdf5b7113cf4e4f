// SPDX-License-Identifier: MIT
#include "catalogue/manager/SetInfo.h"

#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"

namespace catalogue {
namespace {

using engine::packages::Sprite;
using engine::packages::Texture2D;

}  // namespace

// Derives the names of a set's pictures and loads each on demand, the same name serving as package
// and asset. Two flags replace the set id with a fixed name; otherwise set "ab" gives "ab_Button".
// The three getters differ only in name, folder, type and the member that keeps the picture, and
// share LoadPicture.
std::string SetInfo::ButtonName() const {
    return (isTarvish ? std::string("Tarvish") : isQvt ? std::string("wnqvt") : setId) + "_Button";
}

std::string SetInfo::BackgroundName() const {
    return (isTarvish ? std::string("Tarvish") : isQvt ? std::string("wnqvt") : setId) + "_BG";
}

// The prefix here is "WNQVT" in capitals, unlike the button and background names, so the three
// cannot share one helper unchanged.
std::string SetInfo::LogoName(const std::string& lang) const {
    return (isQvt ? std::string("WNQVT") : isTarvish ? std::string("Tarvish") : setId) + "_logo_" + lang;
}

std::string SetInfo::LogoResourcesPath() const {
    return isTarvish ? "PromoArt/" : "ExpansionLogos/";
}

// The strings are taken by value because the coroutine still needs them after the wait. A picture
// that was not found leaves the member empty, so the next call tries again.
template <class T>
engine::Routine SetInfo::LoadPicture(std::string name, std::string resourcesPath, std::shared_ptr<T>* kept,
                                     Callback<T> callback) {
    if (!*kept) {
        auto* bundles = content::AssetBundleManager::instance();
        if (!bundles) co_return;
        engine::Ref<content::AssetBundleManager> manager(bundles);
        if (!bundles->IsAssetBundleLoaded(name)) co_await bundles->LoadAssetBundle(name);
        if (!manager) co_return;
        *kept = manager->LoadAssetFromAssetBundle<T>(name, name, resourcesPath);
    }
    // Reached for a picture kept earlier as well, so the callback runs on each successful call.
    if (*kept && callback) callback(*kept);
}

engine::Routine SetInfo::GetSetLogo(Callback<Sprite> resultCallback) {
    // The language counts only until a logo is kept; later calls return that one.
    return LoadPicture<Sprite>(LogoName(CatalogueLanguage::Current()), LogoResourcesPath(), &setLogo,
                               std::move(resultCallback));
}

engine::Routine SetInfo::GetButtonImage(Callback<Texture2D> resultCallback) {
    return LoadPicture<Texture2D>(ButtonName(), "ExpansionButtons/", &buttonImage, std::move(resultCallback));
}

engine::Routine SetInfo::GetSetBackground(Callback<Sprite> resultCallback) {
    return LoadPicture<Sprite>(BackgroundName(), "ExpansionBGArt/", &setBG, std::move(resultCallback));
}

}  // namespace catalogue
