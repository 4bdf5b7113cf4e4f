// SPDX-License-Identifier: MIT
#include "ui/cardview/FeaturedCardManager.h"

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/packages/AssetTypes.h"

using catalogue::FillLanguage;
using engine::AsciiLower;
using engine::AsciiUpper;

namespace {

// Loads the featured cards named in the configuration and builds the carousel's entries from them.
// Initialize first needs the manifest package, then takes each configured name through its image
// package, its catalogue row and its texture, and skips an entry that lacks a set or an image. The
// names that succeed also go into the lookup that IsCardFeatured reads.
std::vector<std::string> SplitAll(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

}  // namespace

// A missing or non-array list leaves the manifest empty, and entries that are not strings are
// passed over.
void FeaturedCardManifest::FromJson(const Json& json) {
    featuredCardsToLoad.clear();
    if (auto it = json.find("featuredCardsToLoad"); it != json.end() && it->is_array())
        for (const auto& name : *it)
            if (name.is_string()) featuredCardsToLoad.push_back(name.get<std::string>());
}

void FeaturedCardManager::Awake() {
    engine::packages::AssetTypes::RegisterDataAsset<FeaturedCardManifest>();
    ManagerSingleton::Awake();
}

// The lookup holds lower-case names, so the argument is lowered to match; null is simply not
// featured.
bool FeaturedCardManager::IsCardFeatured(const std::string* cardFileName) const {
    return cardFileName && featuredCardsLookup.count(AsciiLower(*cardFileName)) > 0;
}

engine::Routine FeaturedCardManager::Initialize() {
    engine::Ref<FeaturedCardManager> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    const std::string gate = AsciiLower(featuredCardManifestName);
    // Content without the gate has the feature switched off, which is no fault to report.
    if (!bundles->DoesAssetBundleExist(gate)) co_return;
    co_await bundles->LoadAssetBundle(gate, 0, {}, false);
    // Either object may be destroyed during an await, so both Refs are tested after each load
    // before members are touched.
    if (!self || !manager) co_return;
    core::SetLoadText("ui_loadfeature");
    // The manifest acts only as a gate here: its own list is not read, and the cards come from the
    // configuration value below.
    if (!manager->LoadAssetFromAssetBundle<FeaturedCardManifest>(gate, featuredCardManifestName, "CardData/"))
        co_return;

    featuredCardsData.clear();
    std::string language = AsciiUpper(catalogue::CatalogueLanguage::Current());
    auto* config = content::ConfigService::instance();
    const std::string value = config ? config->GetValue(kConfigKey, "") : std::string();
    catalogue::DataRowWrapperList rows;
    for (const std::string& entry : SplitAll(value, ',')) {
        const std::string lookupName = AsciiLower(FillLanguage(entry, language));
        std::string name = lookupName;
        co_await manager->LoadAssetBundle(name, 1, {}, true);
        if (!self || !manager) co_return;
        // When the package in the current language did not load, the English one is tried;
        // lookupName keeps the name first asked for.
        if (!manager->IsAssetBundleLoaded(name)) {
            language = "en";
            name = AsciiLower(FillLanguage(entry, language));
            co_await manager->LoadAssetBundle(name, 1, {}, true);
            if (!self || !manager) co_return;
        }
        const std::vector<std::string> parts = SplitAll(name, '_');
        const std::string set = AsciiUpper(parts[0]);
        // A name such as "abc_12_en" gives set "ABC" and number "12". SplitAll returns at least
        // one piece, so parts[0] exists even for an empty name.
        const std::string number = parts.size() > 1 ? parts[1] : parts[0];
        catalogue::CardDatabase::ResultList found;
        if (auto* cards = catalogue::CardDatabase::instance();
            cards && !set.empty() && cards->GetSetInfo(set))
            found = cards->QuerySet(set, "[EN Card #] = '" + number + "'");
        auto image = manager->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
            name, name, "CardImages/FullCards/" + set + "/" + language + "/");
        if (!found || !image) {
            engine::Debug::LogWarning("Featured card skipped: " + lookupName);
            continue;
        }
        FeaturedCardScrollerData data{image, name, nullptr, nullptr};
        // An image without a matching row is still shown, with card and setInfo left null.
        if (!found->empty()) {
            data.card = found->front();
            rows.push_back(data.card);
            if (auto* cards = catalogue::CardDatabase::instance())
                data.setInfo = cards->GetSetInfo(data.card->GetSetId());
        }
        featuredCardsData.push_back(std::move(data));
        featuredCardsLookup.insert(lookupName);
    }
    // Called once with the rows of all the entries kept, after the loop.
    if (auto* owned = catalogue::PlayerCardsOwned::instance()) owned->MarkCardsAsOwned(rows);
    co_await engine::NextFrame{};
}
