// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/network/NetworkHandler.h"
#include "engine/files/AppFolders.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIObjects.h"
#include "engine/web/FileUrl.h"
#include "tools/contentcards/CatalogueContent.h"

// A sample content tree written once per benchmark program, and the app's boot-scene services and
// catalogue managers running on it.
namespace bench {

namespace fs = std::filesystem;

// The catalogue of real size: 150 sets of 200 cards (30,000 cards), English, small thumbnails, no full
// images.
inline contentcards::CatalogueOptions LargeCatalogueOptions() {
    contentcards::CatalogueOptions options;
    options.sets = 150;
    options.cardsPerSet = 200;
    options.large = true;
    options.languages = {"en"};
    options.thumbnailWidth = 12;
    options.thumbnailHeight = 17;
    return options;
}

// A view built by `build` on a canvas of the 1080 x 1920 reference screen, through a template so
// that it wakes once complete, as a scene builds it.
template <class Build>
engine::GameObject* ViewOnCanvas(const std::string& name, Build build) {
    engine::World& world = *engine::World::Current();
    world.RegisterTemplate(name, [build](engine::GameObject& root) {
        engine::RectTransform& rect = engine::EnsureRectTransform(root);
        root.AddComponent<engine::Canvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(1);
        rect.SetSizeDelta({1080, 1920});
        build(root);
    });
    return world.Instantiate(name);
}

struct SampleTree {
    fs::path root;
    std::vector<std::pair<std::string, std::string>> config;
    contentcards::CatalogueContent content;

    // Written under the temporary folder, named by the program and its process.
    SampleTree(const std::string& name, const contentcards::CatalogueOptions& options) {
        root = fs::temp_directory_path() / ("cc-bench-" + name + "-" + std::to_string(::getpid()));
        content = contentcards::BuildCatalogueContent(options);
        std::vector<contentpack::BuiltPackage> built;
        for (const auto& spec : content.packages) built.push_back(contentpack::BuildPackage(spec));
        if (auto error = contentpack::WriteContentTree(root / "server", built, {"1", "2026-12-27", "1.0"});
            !error.empty())
            std::fprintf(stderr, "content tree: %s\n", error.c_str());
        config = content.configValues;
    }
    ~SampleTree() { fs::remove_all(root); }
};

class SampleApp {
  public:
    explicit SampleApp(const SampleTree& tree) {
        engine::AppFolders::SetDataFolderOverride(tree.root / "data");
        engine::AppFolders::SetCacheFolderOverride(tree.root / "cache");
        engine::PlayerPrefs::ResetForTests(tree.root / "data");
        content::AssetBundleSettings::SetInstance(std::make_shared<content::AssetBundleSettings>());
        Add("NetworkHandler")->AddComponent<content::NetworkHandler>();
        auto& config = Add("ConfigService")->AddComponent<content::ConfigService>();
        for (const auto& [key, value] : tree.config) config.configEntries[key] = value;
        bundles = &Add("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
        runtime.Step();
        Run(bundles->LoadAssetManifest(engine::FileUrlFromPath(tree.root / "server"), -1));
    }
    ~SampleApp() {
        for (auto* go : objects) engine::Destroy(go);
        runtime.Step();
        content::AssetBundleSettings::SetInstance(nullptr);
    }

    // Frames stepped until the routine ended.
    int Run(engine::Routine routine) {
        int frames = 0;
        auto handle = runtime.StartRoutine(std::move(routine));
        while (runtime.routines().IsRunning(handle)) {
            runtime.Step();
            ++frames;
        }
        return frames;
    }

    // The managers in start-up order, each initialised to its end; frames stepped in all.
    int StartManagers() {
        int frames = 0;
        std::vector<ManagerBase*> managers{
            &Add("ReleaseManager")->AddComponent<catalogue::ReleaseManager>(),
            &Add("CardDatabase")->AddComponent<catalogue::CardDatabase>(),
            &Add("PlayerCardsOwned")->AddComponent<catalogue::PlayerCardsOwned>(),
            &Add("GoalsManager")->AddComponent<catalogue::GoalsManager>()};
        for (auto* m : managers) frames += Run(m->InitializeManager());
        return frames;
    }

    // Every English thumbnail package of every loaded set, as browsing the sets loads them.
    void LoadAllThumbnails() {
        auto* database = catalogue::CardDatabase::instance();
        for (const auto& [setId, table] : database->tables)
            for (int i = 0; i <= database->GetMostRecentSetIndexForSet(setId); ++i)
                Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(setId, i, "en")));
    }

    engine::GameObject* Add(const char* name) {
        objects.push_back(engine::GameObject::Create(name));
        return objects.back();
    }

    engine::Runtime runtime;
    content::AssetBundleManager* bundles = nullptr;

  private:
    std::vector<engine::GameObject*> objects;
};

}  // namespace bench
