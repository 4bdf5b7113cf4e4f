// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/network/NetworkHandler.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/files/AppFolders.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/web/FileUrl.h"
#include "telemetry/TelemetryManager.h"
#include "telemetry/TelemetryManagerWrapper.h"
#include "tests/catalogue/manager/StandInCoordinator.h"
#include "tests/support/ContentServerFixture.h"
#include "tests/ui/shell/ShellTestSupport.h"
#include "tools/contentcards/CatalogueContent.h"
#include "tools/contentloc/LocalizationPackages.h"
#include "tools/contentpack/ContentPack.h"
#include "ui/browse/BrowseTemplates.h"
#include "ui/browse/BrowseView.h"
#include "ui/browse/SetScreenView.h"
#include "ui/search/SearchTemplates.h"

namespace browse_test {

namespace fs = std::filesystem;

// The sample catalogue of six sets (one with two releases, one with an alternate id, a promo set, a
// disabled and a future one) in English with small pictures, written once per test program.
struct SampleContent {
    contentcards::CatalogueContent content;
    fs::path root;

    static const SampleContent& Get() {
        static SampleContent sample = [] {
            SampleContent s;
            contentcards::CatalogueOptions options;
            options.sets = 6;
            // Past 25, so that each set has a card and its alternate art ("25" and "25a").
            options.cardsPerSet = 28;
            options.languages = {"en"};
            options.thumbnailWidth = 18;
            options.thumbnailHeight = 25;
            options.fullWidth = 30;
            options.fullHeight = 42;
            s.content = contentcards::BuildCatalogueContent(options);
            s.root = fs::temp_directory_path() / ("cc-browse-content-" + std::to_string(::getpid()));
            fs::remove_all(s.root);
            std::vector<contentpack::BuiltPackage> built;
            for (const auto& spec : s.content.packages) built.push_back(contentpack::BuildPackage(spec));
            const std::string error =
                contentpack::WriteContentTree(s.root, built, {"1", "2026-12-27", "1.0"});
            if (!error.empty()) throw std::runtime_error(error);
            std::atexit([] { fs::remove_all(Get().root); });
            return s;
        }();
        return sample;
    }
    const contentcards::SetSummary& Where(bool (*pick)(const contentcards::SetSummary&)) const {
        for (const auto& s : content.sets)
            if (pick(s)) return s;
        throw std::runtime_error("no such set in the sample");
    }
};

// Every event the telemetry manager hands on.
class RecordingEndpoint : public Oxel::Telemetry::IEndpoint {
  public:
    struct Sent {
        std::string name;
        Oxel::Telemetry::TelemetryData data;
        std::string Text(const std::string& key) const {
            const auto* value = data.Find(key);
            return value ? Oxel::Telemetry::ToLogText(*value) : std::string("(none)");
        }
        double Number(const std::string& key) const {
            const auto* value = data.Find(key);
            return value && std::holds_alternative<double>(*value) ? std::get<double>(*value) : -1;
        }
    };
    Oxel::Telemetry::EndpointTaskPtr SendEvent(const std::string& eventName,
                                               const Oxel::Telemetry::TelemetryDataPtr& data) override {
        sent.push_back({eventName, *data});
        return Oxel::Telemetry::CompletedTask();
    }
    std::string TypeName() const override { return "RecordingEndpoint"; }
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.name == name) out.push_back(s);
        return out;
    }
    std::vector<Sent> sent;
};

// The content scene's frame with the browse tab built in it, on the sample catalogue served from a
// folder (file://) or, for the tests that watch downloads, over a loopback server. The catalogue's
// managers are initialised as start-up does before the browse tab starts.
class BrowseTest : public shell_test::ShellTest {
  protected:
    enum class Served { File, Http };

    BrowseTest() {
        engine::AppFolders::SetDataFolderOverride(temp.path() / "data");
        engine::AppFolders::SetCacheFolderOverride(temp.path() / "cache");
        content::AssetBundleSettings::SetInstance(std::make_shared<content::AssetBundleSettings>());
        core::LoadingCoordinator::Register(&coordinator);
        coordinator.kept = &engine::GameObject::Create("CardCollectorManager")->AddComponent<HostBehaviour>();
        // The sample's own English texts, the set and series titles among them.
        for (const auto& built : contentloc::BuildLocalizationPackages(Sample().content.texts)) {
            if (built.name != std::string(content::LocalizationManager::kPackagePrefix) + "en") continue;
            loc->loadedLocTable = engine::packages::AssetBundle::LoadFromMemory(built.name, built.bytes)
                                      ->LoadAsset<content::LocalizationAsset>(built.name);
        }
        for (const auto& [key, text] : Texts()) loc->loadedLocTable->locTable.Set(key, text);
    }
    ~BrowseTest() override {
        runtime.Shutdown();
        core::LoadingCoordinator::Unregister(&coordinator);
        content::AssetBundleSettings::SetInstance(nullptr);
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
    }

    static const SampleContent& Sample() { return SampleContent::Get(); }

    // Starts the boot-scene services and the catalogue's managers on the sample, then builds the browse
    // tab; nothing of the tab has started until the clock steps.
    void StartCatalogue(Served served = Served::File) {
        const auto& sample = Sample();
        if (served == Served::Http)
            server = std::make_unique<content_assets_test::ContentServer>(sample.root);
        engine::GameObject::Create("NetworkHandler")->AddComponent<content::NetworkHandler>();
        StartManagers(sample.content,
                      served == Served::Http ? server->ContentUrl() : engine::FileUrlFromPath(sample.root));
    }

    // The web configuration of `content`, the package manager on the manifest at `url`, the catalogue's
    // managers started on it, and telemetry recorded.
    void StartManagers(const contentcards::CatalogueContent& content, const std::string& url) {
        for (const auto& [key, value] : content.configValues) config->configEntries[key] = value;
        bundles =
            &engine::GameObject::Create("AssetBundleManager")->AddComponent<content::AssetBundleManager>();
        runtime.Step();
        ASSERT_TRUE(Run(bundles->LoadAssetManifest(url, -1)));
        ASSERT_TRUE(bundles->IsManifestLoaded());
        release = Manager<catalogue::ReleaseManager>("ReleaseManager");
        database = Manager<catalogue::CardDatabase>("CardDatabase");
        owned = Manager<catalogue::PlayerCardsOwned>("PlayerCardsOwned");
        goals = Manager<catalogue::GoalsManager>("GoalsManager");
        for (::ManagerBase* m : std::vector<::ManagerBase*>{release, database, owned, goals}) {
            ASSERT_TRUE(Run(m->InitializeManager()));
            ASSERT_TRUE(m->SuccessfulInit());
        }
        StartTelemetry();
    }

    void StartTelemetry() {
        auto& wrapper = engine::GameObject::Create("Telemetry")->AddComponent<TelemetryManagerWrapper>();
        telemetry = std::make_shared<RecordingEndpoint>();
        wrapper.Manager = std::make_shared<Oxel::Telemetry::TelemetryManager>(
            "1", [](const std::string&) {}, telemetry);
        wrapper.Manager->SetEventVerbosityBar(Oxel::Telemetry::Verbosity::Verbose);
    }

    // The browse tab, the set view's screens and the goals overlay, as the content scene holds them.
    void BuildBrowse() {
        ui::search::RegisterTemplates(runtime.world());
        ui::browse::RegisterTemplates(runtime.world());
        list = &ui::browse::BuildSeriesList(*frame.browseContent);
        view = &ui::browse::BuildSetView(frame);
        ui::browse::BuildGoalsOverlay(*host);
    }

    template <class T>
    T* Manager(const std::string& name) {
        return &engine::GameObject::Create(name)->AddComponent<T>();
    }
    bool Run(engine::Routine routine, int frames = 100000) {
        auto handle = runtime.StartRoutine(std::move(routine));
        return runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, frames);
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        return runtime.StepUntil(done, frames);
    }

    class HostBehaviour : public engine::MonoBehaviour {};
    // The coordinator's host goes with the other objects when the run shuts down.
    class Coordinator : public catalogue_manager_test::StandInCoordinator {
      public:
        engine::MonoBehaviour* routineHost() override { return kept.get(); }
        engine::Ref<engine::MonoBehaviour> kept;
    };

    engine::testing::TempFolder temp;
    Coordinator coordinator;
    std::unique_ptr<content_assets_test::ContentServer> server;
    content::AssetBundleManager* bundles = nullptr;
    catalogue::ReleaseManager* release = nullptr;
    catalogue::CardDatabase* database = nullptr;
    catalogue::PlayerCardsOwned* owned = nullptr;
    catalogue::GoalsManager* goals = nullptr;
    std::shared_ptr<RecordingEndpoint> telemetry;
    PopulateSeriesList* list = nullptr;
    SetViewManager* view = nullptr;
};

}  // namespace browse_test
