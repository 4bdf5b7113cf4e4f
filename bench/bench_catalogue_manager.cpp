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

#include "bench/LineReporter.h"
#include "bench/SampleApp.h"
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

const bench::SampleTree& ContentTree() {
    static const bench::SampleTree tree("catalogue", bench::LargeCatalogueOptions());
    return tree;
}

using App = bench::SampleApp;

void StartUp(benchmark::State& state, bool cold) {
    engine::Debug::SetEchoToStderr(false);
    const bench::SampleTree& tree = ContentTree();
    if (!cold) {
        App warmUp(tree);
        warmUp.StartManagers();
    }
    int frames = 0;
    std::size_t sets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) fs::remove_all(tree.root / "cache");
        {
            auto app = std::make_unique<App>(tree);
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
    App app(ContentTree());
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

}  // namespace

int main(int argc, char** argv) {
    const auto options = bench::LargeCatalogueOptions();
    std::printf("# %d sets of %d cards, English, virtual clock, frames unpaced, file:// content\n",
                options.sets, options.cardsPerSet);
    benchmark::Initialize(&argc, argv);
    bench::LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
