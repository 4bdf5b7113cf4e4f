// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/assets/AssetBundleObject.h"
#include "content/assets/AssetBundleSettings.h"
#include "content/assets/AssetManifest.h"
#include "content/network/RestHandler.h"
#include "engine/object/Object.h"
#include "engine/packages/ResourceAssets.h"
#include "engine/routine/MonoBehaviour.h"

namespace content {

// Looks up content by package and asset name, in loaded packages and in the built-in resources, as
// the settings' load method says. The look-up templates are synchronous and ask only packages that
// are already loaded; the coroutine templates first await LoadAssetBundle, then run the matching
// look-up and pass its result to a handler. Each look-up picks the package name through
// GetAndroidBundleName, lets AskSources try the sources in order and sends the outcome to Report.
// The name, the asset name and the method are fixed once per look-up, so search and log texts
// agree.
template <class T>
using AssetHandlerSingleAsset = std::function<void(std::shared_ptr<T>)>;
template <class T>
using AssetHandlerMultipleAssets = std::function<void(std::vector<std::shared_ptr<T>>)>;

// The content manager of the boot scene: the manifest and its cache, the registry of known packages,
// package loads through the request queue and asset look-ups with the built-in resources as fallback.
class AssetBundleManager : public engine::MonoBehaviour {
  public:
    using LoadMethod = AssetBundleSettings::LoadMethod;
    using Registry = std::map<std::string, std::shared_ptr<AssetBundleObject>>;

    static constexpr const char* kCachedManifestFile = "WebAssetManifest.bin";
    static constexpr const char* kManifestVersionKey = "onDiskManifestVersion";

    // None, with "Failed to get Instance of type AssetBundleManager" logged, when none is registered.
    static AssetBundleManager* instance();

    void Awake() override;
    void OnDestroy() override;

    // Manifest and registry.
    engine::Routine LoadAssetManifest(std::string configWebURL, int manifestVersion);
    bool HasWebManifestError() const { return hasWebManifestError; }
    // Tells only whether a web manifest is held; a failure is kept in a flag of its own, so false
    // here does not by itself mean an error.
    bool IsManifestLoaded() const { return webManifest.has_value(); }
    std::string GetWebManifestBuildVersion() const;
    std::string GetWebManifestBuildDate() const;
    // Refers to the member itself, so a caller that keeps the text past a change of webURL, or
    // past the manager's life, has to copy it.
    const std::string& GetWebUrlInfo() const { return webURL; }
    const std::string& GetLocalUrlInfo() const { return localURL; }
    // The lower-cased name, or its "_astc" variant where the device takes ASTC 6x6 and the registry has it.
    std::string GetAndroidBundleName(std::string_view name);
    bool DoesAssetBundleExist(std::string_view name);
    std::vector<std::string> GetAvailiableBundles() const;
    std::string GetAvailiableAssets(std::string_view name);
    std::vector<std::string> GetAvailiableAssetsList(std::string_view name);
    std::vector<std::string> GetLoadedBundles() const;
    std::string GetWebManifestDetails() const;
    std::string GetLocalManifestDetails() const;
    std::string GetManifestText() const;
    std::string GetAssetBundleDetails(std::string_view name);
    // Written unless the settings' level is None or the message's level is below it.
    static void Log(const std::string& text, AssetBundleLogLevel level);

    // Packages.
    engine::Routine LoadAssetBundle(std::string bundleName, int priority = 0,
                                    WorkerProgress progressDelagate = {}, bool keepAlive = false);
    void UnloadAssetBundle(std::string_view bundleName, bool clearKeepAlive);
    void UnloadAllBundles(bool clearKeepAlive);
    engine::Routine CacheAssetBundle(std::string bundleName);
    // All cached packages for an empty name, else every cached version of that one.
    void ClearCache(std::string_view bundleName);
    bool IsAssetBundleLoaded(std::string_view bundleName, bool failResourceCheck = false);
    bool IsAssetBundleCurrentlyLoading(std::string_view bundleName);
    bool IsAssetBundleDownloaded(std::string_view bundleName, bool checkVersion);
    bool IsAssetBundleUpdateAvailiable(std::string_view bundleName);
    bool DoesAssetExist(std::string_view bundleName, std::string_view assetName);

    // Assets.
    template <class T>
    std::shared_ptr<T> LoadAssetFromAssetBundle(std::string_view bundleName, std::string_view assetName,
                                                std::string_view resourcesPath);
    // An empty optional means that no source answered, while a present but empty list means that
    // one answered and had nothing. Callers that care about the difference must test has_value()
    // before they look at the size.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAssetsOfTypeFromAssetBundle(
        std::string_view bundleName, std::string_view resourcesPath);
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadSubAssetsFromAssetBundle(
        std::string_view bundleName, std::string_view assetName, std::string_view resourcesPath);
    template <class T>
    engine::Routine LoadAssetBundleAndAsset(std::string bundleName, std::string assetName,
                                            AssetHandlerSingleAsset<T> handler, int priority,
                                            WorkerProgress progressDelagate, std::string resourcesPath);
    template <class T>
    engine::Routine LoadAssetBundleAndSubAssets(std::string bundleName, std::string assetName,
                                                AssetHandlerMultipleAssets<T> handler, int priority,
                                                WorkerProgress progressDelagate, std::string resourcesPath);
    template <class T>
    engine::Routine LoadAssetBundleAndAssetsOfType(std::string bundleName,
                                                   AssetHandlerMultipleAssets<T> handler, int priority,
                                                   WorkerProgress progressDelagate,
                                                   std::string resourcesPath);

    int assetBundleWorkers = 5;
    bool dontDestroyOnLoad = true;
    int manifestVersion = 0;
    std::shared_ptr<RestHandler> assetBundleRestHandler;
    std::string localURL;
    std::string webURL;
    std::optional<AssetManifest> localManifest;
    std::optional<AssetManifest> webManifest;
    bool hasLocalManifestError = false;
    bool hasWebManifestError = false;
    // Keys are compared as std::string with case counting, and the map's default ordering has no
    // look-up by string_view, so a name that comes as a view has to be turned into a std::string
    // of the right case first.
    Registry availableBundles;
    Registry loadedBundles;

  private:
    engine::Routine LoadWebManifest();
    bool LoadCachedManifest();
    void HandleRemoteWebAssetManaifest(RestWorkerBase& worker);
    void ParseRemoteWebAsset();
    engine::Routine DownloadOrLoadFromCacheBundle(std::shared_ptr<AssetBundleObject> entry, int priority,
                                                  WorkerProgress progressDelagate);
    void FinishDownloadBundle(RestWorkerBase& worker);
    bool CompressionSupported();
    static LoadMethod Method();
    // The loaded package of a (chosen) name, or none.
    std::shared_ptr<engine::packages::AssetBundle> LoadedPackage(const std::string& name) const;
    // The sources of a load method in its order; the first that answers wins.
    template <class R, class FromResources, class FromPackage>
    R AskSources(LoadMethod method, const std::string& bundle, FromResources fromResources,
                 FromPackage fromPackage);
    // "<unable> using <method> from <bundle>" with the package details, or the success line.
    void Report(bool found, const std::string& unable, const std::string& success, LoadMethod method,
                const std::string& bundle, std::string_view resourcesPath);

    template <class T>
    static std::string TypeNameOf() {
        // Has to be if constexpr: the branch not taken is dropped at compile time, so Asset needs
        // no kTypeName, while every other T must have one that converts to std::string.
        if constexpr (std::is_same_v<T, engine::packages::Asset>)
            return "Object";
        else
            return T::kTypeName;
    }

    // Empty is a third state beside true and false, so "not known yet" can be told from "not
    // supported".
    std::optional<bool> compressionSupported_;
};

// R has to be default-constructible to a value that tests false, since that is how "no answer" is
// recognised: a null shared_ptr for one asset, an empty optional for a list. An optional that
// holds an empty list tests true and therefore ends the search.
template <class R, class FromResources, class FromPackage>
R AssetBundleManager::AskSources(LoadMethod method, const std::string& bundle, FromResources fromResources,
                                 FromPackage fromPackage) {
    R found{};
    // The two methods that start with the resources. With ResourcesOnly this is the whole search,
    // as both later steps exclude it.
    if (method == LoadMethod::ResourcesOnly || method == LoadMethod::ResourcesThenAssetBundles)
        found = fromResources();
    // Skipped once the resources have answered. A package that is not loaded leaves found empty
    // instead of starting a load, and the local shared_ptr keeps the package object alive while
    // fromPackage uses it.
    if (!found && method != LoadMethod::ResourcesOnly)
        if (auto package = LoadedPackage(bundle)) found = fromPackage(*package);
    // Reached with nothing found only when the package was missing or did not answer.
    // ResourcesThenAssetBundles is left out because its resources were asked at the start;
    // AssetBundlesOnly never asks them.
    if (!found && method == LoadMethod::AssetBundlesThenResources) found = fromResources();
    return found;
}

// Gives null when no source has the asset. The package must have been loaded beforehand for it to
// take part; with AssetBundlesOnly and a package that is not loaded the result is null.
template <class T>
std::shared_ptr<T> AssetBundleManager::LoadAssetFromAssetBundle(std::string_view bundleName,
                                                                std::string_view assetName,
                                                                std::string_view resourcesPath) {
    // The chosen name, which may be the "_astc" variant, is used for the search and the report
    // alike; searching with the caller's spelling could miss the loaded package.
    const std::string bundle = GetAndroidBundleName(bundleName);
    // Lower-cased for both sources, so callers may write the asset name in either case. The
    // resources path is not changed and must be spelled exactly.
    const std::string asset = engine::AsciiLower(assetName);
    // Read once into a local, so that the search, the message before it and the report after it
    // all use the same method.
    const LoadMethod method = Method();
    Log("Attempting to load asset " + asset + " from bundle " + bundle + " using method " + ToString(method),
        AssetBundleLogLevel::Verbose);
    // Joined without a separator, so the path has to bring its own slash: "ui/" and "Icon" give
    // "ui/icon", but "ui" and "Icon" give "uiicon".
    const std::string resourceName = std::string(resourcesPath) + asset;
    // R is named explicitly because it appears only as the return type and cannot be deduced. The
    // lambdas capture locals by reference, which is fine as AskSources calls them before it
    // returns.
    auto found = AskSources<std::shared_ptr<T>>(
        method, bundle, [&] { return engine::packages::ResourceAssets::Load<T>(resourceName); },
        [&](engine::packages::AssetBundle& package) { return package.LoadAsset<T>(asset); });
    Report(found != nullptr, "Unable to find asset " + asset, "Successfully loaded asset " + asset, method,
           bundle, resourcesPath);
    return found;
}

// Takes no asset name: the resources are searched under resourcesPath exactly as given, the
// package as a whole.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> AssetBundleManager::LoadAssetsOfTypeFromAssetBundle(
    std::string_view bundleName, std::string_view resourcesPath) {
    const std::string bundle = GetAndroidBundleName(bundleName);
    const LoadMethod method = Method();
    // Serves the log texts only; the search itself selects by the template argument.
    const std::string type = TypeNameOf<T>();
    Log("Attempting to find assets of type " + type + " using " + ToString(method) + " from " + bundle,
        AssetBundleLogLevel::Verbose);
    // A source answers with a list, an empty one included; the resources always answer.
    using List = std::optional<std::vector<std::shared_ptr<T>>>;
    auto found = AskSources<List>(
        method, bundle, [&] { return List(engine::packages::ResourceAssets::LoadAll<T>(resourcesPath)); },
        [&](engine::packages::AssetBundle& package) { return List(package.LoadAllAssets<T>()); });
    // Success means that a source answered, so an empty list is reported as loaded too.
    Report(found.has_value(), "Unable to find assets of type " + type,
           "Successfully loaded asset type " + type, method, bundle, resourcesPath);
    return found;
}

// The asset name plays two parts: in a package it names the asset whose sub assets are wanted, in
// the resources it becomes the last part of the path that is searched.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> AssetBundleManager::LoadSubAssetsFromAssetBundle(
    std::string_view bundleName, std::string_view assetName, std::string_view resourcesPath) {
    const std::string bundle = GetAndroidBundleName(bundleName);
    const std::string asset = engine::AsciiLower(assetName);
    const LoadMethod method = Method();
    Log("Attempting to load sub assets " + asset + " from bundle " + bundle + " using method " +
            ToString(method),
        AssetBundleLogLevel::Verbose);
    using List = std::optional<std::vector<std::shared_ptr<T>>>;
    // With "sprites/" and "Hero" everything of type T under "sprites/hero" is asked for; as no
    // slash is added, the path must end in one.
    const std::string resourceFolder = std::string(resourcesPath) + asset;
    auto found = AskSources<List>(
        method, bundle, [&] { return List(engine::packages::ResourceAssets::LoadAll<T>(resourceFolder)); },
        [&](engine::packages::AssetBundle& package) {
            return List(package.LoadAssetWithSubAssets<T>(asset));
        });
    Report(found.has_value(), "Unable to find sub assets " + asset, "Successfully loaded sub assets " + asset,
           method, bundle, resourcesPath);
    return found;
}

// The strings, the handler and the progress callback are taken by value so that the coroutine owns
// them while it is suspended; references could outlive the caller's objects.
template <class T>
engine::Routine AssetBundleManager::LoadAssetBundleAndAsset(std::string bundleName, std::string assetName,
                                                            AssetHandlerSingleAsset<T> handler, int priority,
                                                            WorkerProgress progressDelagate,
                                                            std::string resourcesPath) {
    // Taken before the wait, because the manager may be destroyed while the package loads and a
    // bare this could not be tested afterwards.
    engine::Ref<AssetBundleManager> self(this);
    // bundleName is copied since the look-up needs it again, while the progress callback is not
    // used after this and can be moved.
    co_await LoadAssetBundle(bundleName, priority, std::move(progressDelagate), false);
    // Must come before any member is touched. The handler is not called in this case, so callers
    // cannot count on a call for every request.
    if (!self) co_return;
    // The load hands back no result here; the look-up alone decides. A package that failed to load
    // can thus still end in an asset from the resources, if the method allows them.
    auto asset = LoadAssetFromAssetBundle<T>(bundleName, assetName, resourcesPath);
    // The asset may be null, which the handler has to expect. Calling an empty std::function would
    // throw, hence the test.
    if (handler) handler(std::move(asset));
}

// The handler receives a plain list, so "no source answered" and "nothing found" both reach it as
// an empty vector; use the look-up itself where the two must be told apart.
template <class T>
engine::Routine AssetBundleManager::LoadAssetBundleAndSubAssets(std::string bundleName, std::string assetName,
                                                                AssetHandlerMultipleAssets<T> handler,
                                                                int priority, WorkerProgress progressDelagate,
                                                                std::string resourcesPath) {
    engine::Ref<AssetBundleManager> self(this);
    co_await LoadAssetBundle(bundleName, priority, std::move(progressDelagate), false);
    // Ends without calling the handler when the manager went away during the wait.
    if (!self) co_return;
    auto assets = LoadSubAssetsFromAssetBundle<T>(bundleName, assetName, resourcesPath);
    if (handler) handler(assets.value_or(std::vector<std::shared_ptr<T>>{}));
}

// Follows the same steps as the sub asset version: wait, check that the manager still exists, look
// up, hand over a list that may be empty.
template <class T>
engine::Routine AssetBundleManager::LoadAssetBundleAndAssetsOfType(std::string bundleName,
                                                                   AssetHandlerMultipleAssets<T> handler,
                                                                   int priority,
                                                                   WorkerProgress progressDelagate,
                                                                   std::string resourcesPath) {
    engine::Ref<AssetBundleManager> self(this);
    co_await LoadAssetBundle(bundleName, priority, std::move(progressDelagate), false);
    if (!self) co_return;
    auto assets = LoadAssetsOfTypeFromAssetBundle<T>(bundleName, resourcesPath);
    if (handler) handler(assets.value_or(std::vector<std::shared_ptr<T>>{}));
}

}  // namespace content
