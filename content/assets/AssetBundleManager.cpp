// SPDX-License-Identifier: MIT
#include "content/assets/AssetBundleManager.h"

#include "content/assets/AssetBundleRestWorker.h"
#include "content/network/RestWorker.h"
#include "core/build/GameVersionInfo.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageNames.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace content {

namespace packages = engine::packages;

namespace {

// Manages downloadable asset packages: it reads a manifest from the local cache or the web,
// registers the entries, and loads and unloads packages by name. LoadAssetManifest has to run
// first, since it sets the addresses and the download handler and leads to availableBundles being
// filled. LoadAssetBundle looks names up there and puts the entry into loadedBundles when its
// download starts, so presence in that map alone does not mean ready: isLoading tells the two
// apart. The maps share their entry objects. The live manager is held here from Awake to
// OnDestroy.
engine::Ref<AssetBundleManager> gInstance;

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::string& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// Without a manifest the date and version are left blank, so the text can be logged at any time.
std::string ManifestDetails(const std::string& url, const std::optional<AssetManifest>& manifest) {
    return "URL: " + url + "\nCreation date: " + (manifest ? manifest->creationDate : std::string()) +
           "  app version: " + (manifest ? manifest->appVersion : std::string());
}

}  // namespace

// Returns null, after logging an error, before a manager has awoken and after it was destroyed, so
// callers must check the result.
AssetBundleManager* AssetBundleManager::instance() {
    if (!gInstance) {
        engine::Debug::LogError("Failed to get Instance of type AssetBundleManager");
        return nullptr;
    }
    return gInstance.get();
}

void AssetBundleManager::Awake() {
    // A second manager destroys itself and leaves the first in place. Its OnDestroy then returns
    // at once, because gInstance is not the object being destroyed, and the shared state stays
    // untouched.
    if (gInstance && gInstance.get() != this) {
        engine::Destroy(this);
        return;
    }
    gInstance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

void AssetBundleManager::OnDestroy() {
    if (gInstance.get() != this) return;
    Log("On Destroy Called", AssetBundleLogLevel::Warning);
    // An entry and its download's worker hold each other until the download ends: a download still in
    // flight is cancelled and let go, so that neither outlives the manager.
    for (auto& [name, entry] : loadedBundles) {
        if (!entry || !entry->assetBundleRest) continue;
        entry->assetBundleRest->Cancel();
        entry->assetBundleRest.reset();
    }
    // True, so that keep-alive packages go as well.
    UnloadAllBundles(true);
    availableBundles.clear();
    gInstance.reset();
}

void AssetBundleManager::Log(const std::string& text, AssetBundleLogLevel level) {
    const auto threshold = AssetBundleSettings::instance()->logLevel;
    // None on either side silences the message; otherwise the enum's numeric order decides. The
    // settings are read on each call, so a changed level applies from the next message.
    if (threshold == AssetBundleLogLevel::None || level == AssetBundleLogLevel::None || level < threshold)
        return;
    switch (level) {
        case AssetBundleLogLevel::Verbose:
            engine::Debug::Log(text);
            break;
        case AssetBundleLogLevel::Warning:
            engine::Debug::LogWarning(text);
            break;
        default:
            engine::Debug::LogError(text);
            break;
    }
}

AssetBundleManager::LoadMethod AssetBundleManager::Method() {
    return AssetBundleSettings::instance()->loadMethod;
}

// ---- Manifest and registry

engine::Routine AssetBundleManager::LoadAssetManifest(std::string configWebURL, int version) {
    // Kept because the manifest is judged against it when read from the cache and stored under it
    // after a download. A version of -1 rules the cached copy out.
    manifestVersion = version;
    // Must exist before LoadWebManifest queues its worker on it.
    assetBundleRestHandler = std::make_shared<RestHandler>(assetBundleWorkers);
    localURL = (engine::Resources::Folder() / "StreamingAssets").string() + "/AssetBundles/";
    // An address passed by the caller wins over the one in the settings.
    webURL = configWebURL.empty() ? AssetBundleSettings::instance()->webAssetBundleURL : configWebURL;
    co_await LoadWebManifest();
}

// Returns false whenever the cached copy is too old, absent or damaged, which sends
// LoadWebManifest to the network.
bool AssetBundleManager::LoadCachedManifest() {
    const auto path = engine::AppFolders::DataFolder() / kCachedManifestFile;
    // With version 7 requested, a stored 6 is refused while 7 or 8 is accepted. A device that has
    // stored nothing reads as -1 and is refused too.
    if (manifestVersion == -1 || engine::PlayerPrefs::GetInt(kManifestVersionKey, -1) < manifestVersion ||
        !engine::FileIO::Exists(path))
        return false;
    engine::Debug::Log("Load cached asset manifest");
    try {
        auto read = engine::FileIO::ReadAll(path);
        if (!read) throw std::runtime_error(read.error());
        webManifest.emplace(AsBytes(read.value()));
        ParseRemoteWebAsset();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("The cached asset manifest cannot be used: ") + e.what());
        // The failure may come midway through registration, so both the manifest and the entries
        // registered so far are dropped before the download starts afresh.
        webManifest.reset();
        availableBundles.clear();
        return false;
    }
}

engine::Routine AssetBundleManager::LoadWebManifest() {
    if (LoadCachedManifest()) co_return;
    engine::Ref<AssetBundleManager> self(this);
    // The callback may run after the manager is gone, so it tests its reference before use.
    auto worker = RestWorker::Make(webURL + "manifestBin", false, [self](RestWorkerBase& w) {
        if (self) self->HandleRemoteWebAssetManaifest(w);
    });
    co_await assetBundleRestHandler->QueueWorker(worker);
}

// Failures are recorded in hasWebManifestError and logged, not thrown; the registry is then left
// as it was.
void AssetBundleManager::HandleRemoteWebAssetManaifest(RestWorkerBase& worker) {
    const std::string url = webURL + "manifestBin";
    const std::string* data = worker.GetData();
    if (!worker.WasSuccessful() || !data) {
        hasWebManifestError = true;
        Log("Unable to load Manifest: " + url, AssetBundleLogLevel::Error);
        return;
    }
    // Parsed before anything is kept, so that damaged bytes never become the cached manifest.
    try {
        webManifest.emplace(AsBytes(*data));
    } catch (const std::exception& e) {
        webManifest.reset();
        hasWebManifestError = true;
        Log("Unable to load Manifest: " + url + " (" + e.what() + ")", AssetBundleLogLevel::Error);
        return;
    }
    const auto path = engine::AppFolders::DataFolder() / kCachedManifestFile;
    // The version is stored only after the file was written. In the other order, a failed write
    // would leave an older file passing for the new version. A manifest that cannot be cached is
    // still used for this run.
    if (auto written = engine::FileIO::WriteAtomic(path, *data))
        engine::PlayerPrefs::SetInt(kManifestVersionKey, manifestVersion);
    else
        engine::Debug::LogWarning("The asset manifest could not be cached: " + written.error());
    ParseRemoteWebAsset();
}

// Expects webManifest to be set. A bad entry is logged and skipped, and the rest are still
// registered.
void AssetBundleManager::ParseRemoteWebAsset() {
    for (const auto& entry : webManifest->assetList) {
        // Names and folders from the manifest end up in addresses and cache paths: only plain ones pass.
        if (!packages::IsValidPackageName(entry.assetName) ||
            !packages::IsValidPackageFolder(entry.s3Folder)) {
            Log("Manifest entry refused: \"" + entry.s3Folder + entry.assetName +
                    "\" is not a plain package name",
                AssetBundleLogLevel::Error);
            continue;
        }
        auto hash = packages::Hash128::Parse(entry.hash);
        if (!hash) {
            Log("Manifest entry refused: the hash of " + entry.assetName + " is not 32 hexadecimal digits",
                AssetBundleLogLevel::Error);
            continue;
        }
        if (auto it = availableBundles.find(entry.assetName); it != availableBundles.end()) {
            // An unchanged hash keeps the existing object and with it its keep-alive and loading
            // state. A changed hash gets a new object, while loadedBundles may still hold the old
            // one until it is unloaded. If the manifest repeats a name with a different hash, the
            // later entry wins.
            if (it->second->bundleHash.ToString() == entry.hash) continue;
            availableBundles.erase(it);
        }
        availableBundles[entry.assetName] = std::make_shared<AssetBundleObject>(
            webURL, entry.s3Folder, entry.assetName, *hash, entry.crc, entry.size, entry.variant);
    }
    Log("Loaded Web Manifest: \n Details:\n" + GetWebManifestDetails(), AssetBundleLogLevel::Verbose);
}

std::string AssetBundleManager::GetWebManifestBuildVersion() const {
    return webManifest ? webManifest->buildVersion : std::string();
}

std::string AssetBundleManager::GetWebManifestBuildDate() const {
    return webManifest ? webManifest->creationDate : std::string();
}

// Asked once and remembered, including the false that a missing GameVersionInfo instance gives.
bool AssetBundleManager::CompressionSupported() {
    if (!compressionSupported_) {
        auto info = Oxel::Build::GameVersionInfo::instance();
        compressionSupported_ = info && info->CheckCompressionSupport();
    }
    return *compressionSupported_;
}

// The key used for lookups by name: "Cards" becomes "cards_astc" when the device supports it and
// the registry has that name, and "cards" otherwise. The answer depends on the registry at the
// time of the call, so it can change once a manifest is parsed.
std::string AssetBundleManager::GetAndroidBundleName(std::string_view name) {
    std::string lower = engine::AsciiLower(name);
    if (CompressionSupported() && availableBundles.count(lower + "_astc")) return lower + "_astc";
    return lower;
}

bool AssetBundleManager::DoesAssetBundleExist(std::string_view name) {
    return availableBundles.count(GetAndroidBundleName(name)) > 0;
}

// Gives the registered names, including any "_astc" ending.
std::vector<std::string> AssetBundleManager::GetAvailiableBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : availableBundles) out.push_back(name);
    return out;
}

std::string AssetBundleManager::GetAvailiableAssets(std::string_view name) {
    auto it = availableBundles.find(GetAndroidBundleName(name));
    return it == availableBundles.end() ? "Bundle Not Found" : it->second->GetAvailiableAssets();
}

std::vector<std::string> AssetBundleManager::GetAvailiableAssetsList(std::string_view name) {
    auto it = availableBundles.find(GetAndroidBundleName(name));
    return it == availableBundles.end() ? std::vector<std::string>{} : it->second->GetAvailiableAssetsList();
}

std::vector<std::string> AssetBundleManager::GetLoadedBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : loadedBundles) out.push_back(name);
    return out;
}

std::string AssetBundleManager::GetWebManifestDetails() const {
    return ManifestDetails(webURL, webManifest);
}

std::string AssetBundleManager::GetLocalManifestDetails() const {
    return ManifestDetails(localURL, localManifest);
}

std::string AssetBundleManager::GetManifestText() const {
    // Without a manifest, a default one is exported, so the caller still gets text in the same
    // format.
    return webManifest ? webManifest->ExportToString() : AssetManifest().ExportToString();
}

std::string AssetBundleManager::GetAssetBundleDetails(std::string_view name) {
    const std::string chosen = GetAndroidBundleName(name);
    auto it = availableBundles.find(chosen);
    return it == availableBundles.end() ? "Bundle " + chosen + " was not found"
                                        : it->second->GetBundleDetails();
}

// ---- Packages

engine::Routine AssetBundleManager::LoadAssetBundle(std::string bundleName, int priority,
                                                    WorkerProgress progressDelagate, bool keepAlive) {
    // Resolved once and used for both maps, so a registry change during the wait cannot switch
    // names.
    const std::string name = GetAndroidBundleName(bundleName);
    // Ends quietly, as does an unknown name after an error message. The routine returns no result,
    // so callers learn the outcome from IsAssetBundleLoaded or the package itself.
    if (Method() == LoadMethod::ResourcesOnly) co_return;
    auto known = availableBundles.find(name);
    if (known == availableBundles.end()) {
        Log("AssetBundle[" + name + "] is not availiable", AssetBundleLogLevel::Error);
        co_return;
    }
    // Shares ownership, so the entry survives even if a new manifest replaces it in the registry
    // while this routine is suspended.
    auto entry = known->second;
    // Only ever switched on here: a later load that passes false does not take keep-alive away.
    if (keepAlive) entry->keepAlive = true;
    engine::Ref<AssetBundleManager> self(this);
    if (auto loaded = loadedBundles.find(name); loaded != loadedBundles.end()) {
        if (!loaded->second->isLoading) {
            Log("AssetBundle[" + name + "] is Already Loaded", AssetBundleLogLevel::Verbose);
            co_return;
        }
        Log("AssetBundle[" + name + "] is Currently Loading", AssetBundleLogLevel::Verbose);
    } else {
        auto handle =
            StartRoutine(DownloadOrLoadFromCacheBundle(entry, priority, std::move(progressDelagate)));
        co_await handle;
        co_return;
    }
    // Shares the download that another caller started.
    while (self) {
        auto it = self->loadedBundles.find(name);
        if (it == self->loadedBundles.end() || !it->second->isLoading) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine AssetBundleManager::DownloadOrLoadFromCacheBundle(std::shared_ptr<AssetBundleObject> entry,
                                                                  int priority,
                                                                  WorkerProgress progressDelagate) {
    Log("Download or Load from cache AssetBundle[" + entry->bundleName + "]", AssetBundleLogLevel::Verbose);
    // The flag and the map entry are set before the routine first suspends, so a caller arriving
    // during the download finds it and waits instead of starting a second one.
    entry->isLoading = true;
    loadedBundles[entry->bundleName] = entry;
    engine::Ref<AssetBundleManager> self(this);
    auto worker = AssetBundleRestWorker::Make(
        entry,
        [self](RestWorkerBase& w) {
            if (self) self->FinishDownloadBundle(w);
        },
        std::move(progressDelagate));
    worker->priority = priority;
    // Stored so that an unload can reach the running download; FinishDownloadBundle releases it
    // again.
    entry->assetBundleRest = worker;
    // The local copy keeps the handler alive while the routine is suspended, even if the manager
    // goes or LoadAssetManifest replaces its handler.
    auto handler = assetBundleRestHandler;
    co_await handler->QueueWorker(worker);
}

// The callback that ends each package download, whether it succeeded, failed or was cancelled. The
// cast is valid because it is attached only to workers made by AssetBundleRestWorker.
void AssetBundleManager::FinishDownloadBundle(RestWorkerBase& base) {
    auto& worker = static_cast<AssetBundleRestWorker&>(base);
    // Keeps the entry alive while it leaves the map below; name refers into it.
    auto entry = worker.bundleInfo;
    const std::string& name = entry->bundleName;
    Log("Finished AssetBundleRestCall for [" + name + "]", AssetBundleLogLevel::Verbose);
    // Ends the polling of waiting callers. The package is set, or the entry erased, later in this
    // same call without suspending in between.
    entry->isLoading = false;
    // Breaks the ownership cycle between the entry and its worker.
    entry->assetBundleRest.reset();
    if (worker.WasCanceled()) {
        Log("AssetBundleRestCall for [" + name + "] was Canceled", AssetBundleLogLevel::Warning);
    } else if (worker.WasSuccessful()) {
        Log("AssetBundleRestCall for [" + name + "] was successful", AssetBundleLogLevel::Verbose);
        entry->SetAssetBundle(worker.GetAssetBundle());
        return;
    } else {
        Log("AssetBundleRestCall for [" + name + "] Failed due to " + worker.failure(),
            AssetBundleLogLevel::Error);
    }
    // A failed load leaves the loaded map even when keep-alive, so that the next load tries again;
    // keep-alive itself stays set for that load.
    auto it = loadedBundles.find(name);
    // Compares the object as well as the name, so a late result for an old entry cannot remove a
    // newer one stored under the same name.
    if (it != loadedBundles.end() && it->second == entry) {
        entry->assetBundle.reset();
        loadedBundles.erase(it);
    }
}

// Does nothing for a package that is not in the loaded map, or for a keep-alive one unless
// clearKeepAlive is set.
void AssetBundleManager::UnloadAssetBundle(std::string_view bundleName, bool clearKeepAlive) {
    const std::string name = GetAndroidBundleName(bundleName);
    Log("Unloading AssetBundle " + name, AssetBundleLogLevel::Verbose);
    auto it = loadedBundles.find(name);
    if (it == loadedBundles.end()) return;
    auto entry = it->second;
    if (entry->keepAlive && !clearKeepAlive) return;
    if (entry->isLoading) {
        Log("Cancel Download of bundle " + name, AssetBundleLogLevel::Warning);
        // A cancelled keep-alive load must not come back as keep-alive.
        if (clearKeepAlive) entry->keepAlive = false;
        // The entry stays in the map for now: FinishDownloadBundle takes it out when the cancelled
        // worker reports, and until then it still counts as loading.
        entry->CancelRestCall();
        return;
    }
    entry->Unload(true);
    loadedBundles.erase(name);
}

void AssetBundleManager::UnloadAllBundles(bool clearKeepAlive) {
    Log("Unloading All bundles", AssetBundleLogLevel::Verbose);
    // Walks a copy of the names, because UnloadAssetBundle erases from the map and would
    // invalidate an iterator over it.
    for (const auto& name : GetLoadedBundles()) UnloadAssetBundle(name, clearKeepAlive);
}

// Loads a package so that it reaches the package cache, then releases it from memory. A keep-alive
// package stays loaded, since the unload passes false; one that was loaded earlier without
// keep-alive is released too.
engine::Routine AssetBundleManager::CacheAssetBundle(std::string bundleName) {
    engine::Ref<AssetBundleManager> self(this);
    co_await LoadAssetBundle(bundleName, 0, {}, false);
    // The manager may have been destroyed during the wait.
    if (self) self->UnloadAssetBundle(bundleName, false);
}

// An empty name clears the whole package cache, any other name all versions of that one package.
// Packages in loadedBundles are not unloaded.
void AssetBundleManager::ClearCache(std::string_view bundleName) {
    if (bundleName.empty()) {
        packages::PackageCache::ClearCache();
        return;
    }
    packages::PackageCache::ClearAllCachedVersions(GetAndroidBundleName(bundleName));
}

bool AssetBundleManager::IsAssetBundleLoaded(std::string_view bundleName, bool failResourceCheck) {
    const LoadMethod method = Method();
    // When resources can serve the request, the answer is true without looking at the package.
    // Pass failResourceCheck to learn whether the package itself is loaded.
    if (!failResourceCheck &&
        (method == LoadMethod::ResourcesOnly || method == LoadMethod::ResourcesThenAssetBundles))
        return true;
    auto it = loadedBundles.find(GetAndroidBundleName(bundleName));
    return it != loadedBundles.end() && !it->second->isLoading;
}

bool AssetBundleManager::IsAssetBundleCurrentlyLoading(std::string_view bundleName) {
    auto it = loadedBundles.find(GetAndroidBundleName(bundleName));
    return it != loadedBundles.end() && it->second->isLoading;
}

// With checkVersion the cache must hold the very hash the manifest names; without it, any cached
// version will do. A package the manifest does not list counts as not downloaded.
bool AssetBundleManager::IsAssetBundleDownloaded(std::string_view bundleName, bool checkVersion) {
    auto it = availableBundles.find(GetAndroidBundleName(bundleName));
    if (it == availableBundles.end()) return false;
    const auto& entry = *it->second;
    if (checkVersion) return packages::PackageCache::IsVersionCached(entry.bundleName, entry.bundleHash);
    return !packages::PackageCache::GetCachedVersions(entry.bundleName).empty();
}

bool AssetBundleManager::IsAssetBundleUpdateAvailiable(std::string_view bundleName) {
    auto it = availableBundles.find(GetAndroidBundleName(bundleName));
    if (it == availableBundles.end()) return false;
    const auto versions = packages::PackageCache::GetCachedVersions(it->second->bundleName);
    // With nothing cached there is nothing to update, so the answer is false. Otherwise the first
    // cached version is compared with the manifest's hash.
    return !versions.empty() && !(versions.front() == it->second->bundleHash);
}

// Answers only for a package in memory: one that is merely cached or still to be downloaded gives
// false. The asset name is lower-cased before the lookup.
bool AssetBundleManager::DoesAssetExist(std::string_view bundleName, std::string_view assetName) {
    auto package = LoadedPackage(GetAndroidBundleName(bundleName));
    return package && package->Contains(engine::AsciiLower(assetName));
}

// Takes a name already resolved by GetAndroidBundleName. An entry is in the map from the start of
// its download, so the result can be null even when the name is found.
std::shared_ptr<packages::AssetBundle> AssetBundleManager::LoadedPackage(const std::string& name) const {
    auto it = loadedBundles.find(name);
    return it == loadedBundles.end() ? nullptr : it->second->assetBundle;
}

// The bundle argument must already be the resolved name, as it is looked up unchanged. A failure
// logs one error line and then the details at Verbose, so these appear only when the log level
// lets them through.
void AssetBundleManager::Report(bool found, const std::string& unable, const std::string& success,
                                LoadMethod method, const std::string& bundle,
                                std::string_view resourcesPath) {
    if (found) {
        Log(success + " using " + ToString(method) + " from " + bundle, AssetBundleLogLevel::Verbose);
        return;
    }
    Log(unable + " using " + ToString(method) + " from " + bundle, AssetBundleLogLevel::Error);
    auto it = availableBundles.find(bundle);
    const std::string details =
        it == availableBundles.end() ? "Bundle " + bundle + " was not found" : it->second->GetBundleDetails();
    Log(std::string("Load Method:") + ToString(method) + "\nResourcePath:" + std::string(resourcesPath) +
            "\nAssetBundle[" + bundle + "] Details:\n" + details,
        AssetBundleLogLevel::Verbose);
}

}  // namespace content
