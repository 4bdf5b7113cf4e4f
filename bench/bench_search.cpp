// SPDX-License-Identifier: MIT
// The search screen's live count on a catalogue of real size (150 sets of 200 cards, 30,000 cards,
// every thumbnail package loaded): the query on the worker task, the owned marking the main thread
// does with its result, and the whole count on the real screen, from a changed control to the figure
// shown, with the longest main-thread frame while it ran. Prints one "name value unit" line per figure
// and each worker figure's share of the 0.05 s poll it must fit in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/LineReporter.h"
#include "bench/SampleApp.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/routine/WorkerPool.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/search/CardThumbnails.h"
#include "ui/search/FilterManager.h"
#include "ui/search/SearchScreenView.h"
#include "ui/search/SearchTemplates.h"

namespace {

constexpr double kPollMs = 50;

const bench::SampleTree& ContentTree() {
    static const bench::SampleTree tree("search", bench::LargeCatalogueOptions());
    return tree;
}

std::unique_ptr<bench::SampleApp>& AppHolder() {
    static std::unique_ptr<bench::SampleApp> app;
    return app;
}

// One app for every benchmark: the catalogue loaded, its thumbnails loaded, some cards owned.
bench::SampleApp& App() {
    std::unique_ptr<bench::SampleApp>& app = AppHolder();
    if (!app)
        app = [] {
            auto made = std::make_unique<bench::SampleApp>(ContentTree());
            made->StartManagers();
            made->LoadAllThumbnails();
            auto* owned = catalogue::PlayerCardsOwned::instance();
            for (const auto& [setId, table] : catalogue::CardDatabase::instance()->tables)
                for (int n = 1; n <= bench::LargeCatalogueOptions().cardsPerSet; n += 7)
                    owned->AcquireCard(setId, n);
            auto* strings = made->Add("LocalizationManager");
            auto& manager = strings->AddComponent<content::LocalizationManager>();
            manager.loadedLocTable = std::make_shared<content::LocalizationAsset>();
            manager.loadedLocTable->locTable.Set(FilterManager::kCardsFoundKey, "{0} cards found");
            return made;
        }();
    return *app;
}

struct Snapshot {
    std::vector<catalogue::CardDatabase::RawTableAndSetID> tables;
    std::vector<std::string> setIds;
};

Snapshot TakeTables() {
    Snapshot s;
    s.tables = catalogue::CardDatabase::instance()->GetRawDataTablesForAsyncQuery("en");
    for (const auto& entry : s.tables) s.setIds.push_back(entry.setID);
    return s;
}

const char* const kQueries[] = {
    "",
    "([EN Card Name] LIKE '%ar%')",
    "([EN Format] LIKE '%0%' OR [EN Format] LIKE '%1%') AND ([Rarity Sort] >= 2 AND [Rarity Sort] <= 80)",
};

// What the worker task runs: the query over every table, then the cards without a thumbnail dropped.
// A fresh snapshot reads the packages' names on its first count; later counts reuse them.
void LiveCountWorker(benchmark::State& state, bool firstAfterEnable) {
    engine::Debug::SetEchoToStderr(false);
    App();
    const std::string query = kQueries[state.range(0)];
    const Snapshot snapshot = TakeTables();
    auto thumbnails = ui::search::CardThumbnails::Take(snapshot.setIds, "en");
    std::size_t rows = 0;
    for (auto _ : state) {
        if (firstAfterEnable) {
            state.PauseTiming();
            thumbnails = ui::search::CardThumbnails::Take(snapshot.setIds, "en");
            state.ResumeTiming();
        }
        auto result = catalogue::CardDatabase::QueryAllAsync(query, snapshot.tables);
        thumbnails->KeepCardsWithThumbnails(result);
        rows = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
void BM_LiveCountWorkerFirstAfterEnable(benchmark::State& state) {
    LiveCountWorker(state, true);
}
void BM_LiveCountWorker(benchmark::State& state) {
    LiveCountWorker(state, false);
}
BENCHMARK(BM_LiveCountWorkerFirstAfterEnable)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveCountWorker)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's part when a count of every card arrives: the owned marks into the rows, and the
// figure.
void BM_LiveCountOwnedMarking(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    App();
    const Snapshot snapshot = TakeTables();
    const auto result = catalogue::CardDatabase::QueryAllAsync("", snapshot.tables);
    auto* owned = catalogue::PlayerCardsOwned::instance();
    long ownedRows = 0;
    for (auto _ : state) {
        owned->MarkCardsAsOwned(result);
        ownedRows = std::count_if(result.begin(), result.end(), [](const auto& row) { return row->owned(); });
        benchmark::DoNotOptimize(ownedRows);
    }
    state.counters["rows"] = static_cast<double>(result.size());
    state.counters["owned"] = static_cast<double>(ownedRows);
}
BENCHMARK(BM_LiveCountOwnedMarking)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real screen: a stage toggle turned on and off, frames stepped back to back until the figure
// changes. The time is from the change to the figure on screen; the frame counter is the longest
// single frame of the main thread meanwhile.
void BM_LiveCountOnScreen(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    bench::SampleApp& app = App();
    ui::search::RegisterTemplates(*engine::World::Current());
    engine::GameObject* screen = bench::ViewOnCanvas(
        "BenchSearch", [](engine::GameObject& root) { ui::search::BuildSearchScreen(root); });
    auto* manager = screen->GetComponentInChildren<FilterManager>();
    auto* text = engine::GameObject::Find("LiveCount")->GetComponent<engine::Text>();
    auto* toggle = engine::GameObject::Find("Filter_Basic")->GetComponent<engine::Toggle>();
    using Clock = std::chrono::steady_clock;
    auto stepUntilChanged = [&](const std::string& before, double& longestMs) {
        while (text->text() == before) {
            const auto t0 = Clock::now();
            app.runtime.Step();
            longestMs =
                std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    };
    double longest = 0;
    stepUntilChanged("", longest);
    longest = 0;
    for (auto _ : state) {
        const std::string before = text->text();
        toggle->SetIsOn(!toggle->isOn());
        stepUntilChanged(before, longest);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["tasks"] = manager->queryPeekTasksStarted();
    engine::Destroy(screen);
    app.runtime.Step();
}
BENCHMARK(BM_LiveCountOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Each worker figure's share of the poll it must fit in.
class SearchReporter : public bench::LineReporter {
  public:
    void Extra(const std::string& name, double value) override {
        if (name.rfind("BM_LiveCountWorker", 0) == 0)
            std::printf("%s_poll_share %.2f of 0.05 s\n", name.c_str(), value / kPollMs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto options = bench::LargeCatalogueOptions();
    std::printf(
        "# %d sets of %d cards, English, thumbnails loaded; queries: 0 every card, 1 a name, 2 "
        "stages and a rarity range\n",
        options.sets, options.cardsPerSet);
    benchmark::Initialize(&argc, argv);
    SearchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    AppHolder().reset();
    return 0;
}
