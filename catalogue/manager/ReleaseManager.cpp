// SPDX-License-Identifier: MIT
#include "catalogue/manager/ReleaseManager.h"

#include <algorithm>

#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"

namespace catalogue {
// Loads the release schedule at startup and answers which card tables a set has and which name
// patterns are still hidden. Initialize waits for the package, takes the text asset from it,
// parses it through releaseDateInfo and then compiles the patterns, each step needing the one
// before. Later queries work on the parsed schedule kept in rdi_ and compare dates with the clock
// at the time of the call. Compiled patterns are shared through a map guarded by a mutex.
engine::Routine ReleaseManager::Initialize() {
    engine::Ref<ReleaseManager> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (bundles) co_await bundles->LoadAssetBundle(kPackageName, 0, {}, false);
    // The manager may have gone during the wait, so no member is touched before this check. The
    // package manager is fetched again below for the same reason.
    if (!self) co_return;
    bundles = content::AssetBundleManager::instance();
    if (bundles)
        releaseDateJSON = bundles->LoadAssetFromAssetBundle<engine::packages::TextAsset>(
            kPackageName, kAssetName, kResourcesPath);
    if (!releaseDateJSON) {
        SetInitializationFailure("Couldn't load releaseDateInfo.");
        co_return;
    }
    // A schedule that does not read would otherwise fail the first set the catalogue loads, and with it
    // every set in turn: it is this manager's failure.
    try {
        // Called only to parse now, inside the try; the result stays in rdi_.
        releaseDateInfo();
    } catch (const ReleaseScheduleError& e) {
        SetInitializationFailure(std::string("Couldn't read releaseDateInfo: ") + e.what());
        co_return;
    }
    CompileAllPatterns();
}

const ReleaseDateInfo& ReleaseManager::releaseDateInfo() {
    // A parse that throws leaves rdi_ empty, so the next call tries again and throws again. A
    // successful one is kept, so the asset must be loaded before the first call: without it "{}"
    // gives an empty schedule, which is kept as well.
    if (!rdi_) {
        JsonReleasesProvider provider(releaseDateJSON ? releaseDateJSON->text() : std::string("{}"));
        rdi_.emplace(&provider, std::make_shared<JsonReleaseDateInfoWriter>());
    }
    return *rdi_;
}

// Set ids match regardless of ASCII case. A release adds at most one table, the first that
// matches, and releases still to come are included, so the caller compares the dates itself.
std::vector<ReleaseManager::CardDatabaseAndReleaseDate> ReleaseManager::GetDatabaseReleasesForSet(
    const std::string& seriesID) {
    const std::string id = engine::AsciiLower(seriesID);
    std::vector<CardDatabaseAndReleaseDate> out;
    for (const auto& release : releaseDateInfo().releases) {
        auto it = std::find_if(release.cardDatabases.begin(), release.cardDatabases.end(),
                               [&](const ReleaseDateInfo::DatabaseRelease& db) {
                                   return engine::AsciiLower(db.seriesID) == id;
                               });
        if (it != release.cardDatabases.end()) out.push_back({release.releaseDateUTC, it->databaseName});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.releaseDateUTC.dateTime < b.releaseDateUTC.dateTime;
    });
    return out;
}

std::vector<std::string> ReleaseManager::HiddenCardIDs() {
    const core::DateTime now = core::LoadingCoordinator::GetDateTime();
    const std::string lang = CatalogueLanguage::Current();
    std::vector<std::string> out;
    const auto& releases = releaseDateInfo().releases;
    for (auto it = releases.rbegin(); it != releases.rend(); ++it) {
        // A release is out from its exact moment on: one dated equal to now is no longer hidden.
        if (it->releaseDateUTC.dateTime <= now) continue;
        for (const auto& pattern : it->assetBundles) out.push_back(FillLanguage(pattern, lang));
    }
    return out;
}

std::vector<std::string> ReleaseManager::GetHiddenCardIDs() {
    auto* manager = instance();
    return manager ? manager->HiddenCardIDs() : std::vector<std::string>{};
}

HiddenCardPatterns ReleaseManager::GetHiddenPatterns() {
    auto* manager = instance();
    if (!manager) return {};
    std::vector<std::shared_ptr<const HiddenCardPattern>> patterns;
    for (const auto& text : manager->HiddenCardIDs()) patterns.push_back(manager->Compiled(text));
    return HiddenCardPatterns(std::move(patterns));
}

// The key is the text with the language filled in. An invalid pattern is stored too, so its error
// is logged once and not at each lookup. Callers share ownership, so they can use the result after
// the lock is released.
std::shared_ptr<const HiddenCardPattern> ReleaseManager::Compiled(const std::string& pattern) {
    std::lock_guard lock(patternsMutex_);
    auto& slot = compiled_[pattern];
    if (!slot) {
        auto made = std::make_shared<const HiddenCardPattern>(pattern);
        if (!made->valid())
            engine::Debug::LogError("Invalid hidden card pattern \"" + pattern + "\" (" + made->error() +
                                    "): it hides names that contain it as plain text");
        slot = std::move(made);
    }
    return slot;
}

// Covers the language current at load; patterns for another language are compiled when
// GetHiddenPatterns first needs them.
void ReleaseManager::CompileAllPatterns() {
    const std::string lang = CatalogueLanguage::Current();
    for (const auto& release : releaseDateInfo().releases)
        for (const auto& pattern : release.assetBundles) Compiled(FillLanguage(pattern, lang));
}

}  // namespace catalogue
