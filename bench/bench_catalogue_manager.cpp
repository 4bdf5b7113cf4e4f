// SPDX-License-Identifier: MIT
// The catalogue managers on a catalogue of real size: the start-up load of 150 sets of 200 cards
// (30,000 cards) through the release schedule, catalogue, owned-cards and goals managers, and a cached
// set query. Prints one "name value unit" line per figure.
//
// Conditions of the start-up load: virtual clock, frames stepped back to back without pacing, content
// read from a file:// tree (no network), English only (the app loads the current language's tables),
// small thumbnails not yet downloaded; "cold" starts with an empty package cache (every package read and
// checked against the manifest, then cached), "warm" with the packages of an earlier start-up cached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/GoalsManager.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/manager/ReleaseManager.h"
#include "content/assets/AssetBundleManager.h"
#include "content/config/ConfigService.h"
#include "content/network/NetworkHandler.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/files/AppFolders.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/web/FileUrl.h"
#include "tools/contentcards/CatalogueContent.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSets = 150;
constexpr int kCardsPerSet = 200;

struct Tree {
    fs::path root;
    std::vector<std::pair<std::string, std::string>> config;
};

const Tree& ContentTree() {
    static const Tree tree = [] {
        Tree t;
        t.root = fs::temp_directory_path() / ("cc-bench-catalogue-" + std::to_string(::getpid()));
        contentcards::CatalogueOptions options;
        options.sets = kSets;
        options.cardsPerSet = kCardsPerSet;
        options.large = true;
        options.languages = {"en"};
        options.thumbnailWidth = 12;
        options.thumbnailHeight = 17;
        auto content = contentcards::BuildCatalogueContent(options);
        std::vector<contentpack::BuiltPackage> built;
        for (const auto& spec : content.packages) built.push_back(contentpack::BuildPackage(spec));
        if (auto error = contentpack::WriteContentTree(t.root / "server", built, {"1", "2026-12-27", "1.0"});
            !error.empty())
            std::fprintf(stderr, "content tree: %s\n", error.c_str());
        t.config = content.configValues;
        return t;
    }();
    return tree;
}

// The boot-scene services and the catalogue's managers of one run of the app.
class App {
  public:
    App() {
        const Tree& tree = ContentTree();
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
    ~App() {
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

    engine::Runtime runtime;
    content::AssetBundleManager* bundles = nullptr;

  private:
    engine::GameObject* Add(const char* name) {
        objects.push_back(engine::GameObject::Create(name));
        return objects.back();
    }
    std::vector<engine::GameObject*> objects;
};

void StartUp(benchmark::State& state, bool cold) {
    engine::Debug::SetEchoToStderr(false);
    const Tree& tree = ContentTree();
    if (!cold) {
        App warmUp;
        warmUp.StartManagers();
    }
    int frames = 0;
    std::size_t sets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) fs::remove_all(tree.root / "cache");
        {
            auto app = std::make_unique<App>();
            state.ResumeTiming();
            frames = app->StartManagers();
            state.PauseTiming();
            sets = catalogue::CardDatabase::instance()->tables.size();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["tables"] = static_cast<double>(sets);
}

void BM_StartupLoad150SetsCold(benchmark::State& state) {
    StartUp(state, true);
}
void BM_StartupLoad150SetsWarm(benchmark::State& state) {
    StartUp(state, false);
}
BENCHMARK(BM_StartupLoad150SetsCold)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StartupLoad150SetsWarm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_QuerySetCached(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    App app;
    app.StartManagers();
    auto* database = catalogue::CardDatabase::instance();
    const std::string set = database->GetAllSetInfosInOrder().front()->setId;
    const std::string query = "[Dust Rarity Code] IN ('R', 'H', 'RR', 'SR')";
    auto first = database->QuerySet(set, query);
    for (auto _ : state) {
        auto rows = database->QuerySet(set, query);
        benchmark::DoNotOptimize(rows.get());
    }
    state.counters["rows"] = static_cast<double>(first->size());
}
BENCHMARK(BM_QuerySetCached)->Unit(benchmark::kNanosecond);

class LineReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            std::printf("%s %.3f %s\n", run.benchmark_name().c_str(), run.GetAdjustedRealTime(),
                        benchmark::GetTimeUnitString(run.time_unit));
            for (const auto& [name, counter] : run.counters)
                std::printf("%s_%s %.0f %s\n", run.benchmark_name().c_str(), name.c_str(), counter.value,
                            name.c_str());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::printf("# %d sets of %d cards, English, virtual clock, frames unpaced, file:// content\n", kSets,
                kCardsPerSet);
    benchmark::Initialize(&argc, argv);
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(ContentTree().root);
    return 0;
}
