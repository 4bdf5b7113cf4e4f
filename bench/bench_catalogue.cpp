// SPDX-License-Identifier: MIT
// Card table loading and full-catalogue queries on a catalogue of real size (150 tables of 200 cards).
// Prints one "name value unit" line per figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/LineReporter.h"
#include "catalogue/data/CardDataPipelineTable.h"
#include "tools/cardtables/CardRowGenerator.h"

namespace {

// Generates serialized card tables in memory, then measures loading them, the memory they take,
// and three filter queries, first cold and then repeated. Streams keeps the bytes and WarmTables
// the loaded tables until the program ends, and both are built on first use. The order in main
// therefore matters: streams, first memory reading, tables, second reading, cold queries, and only
// then the registered benchmarks, which reuse the same tables.
constexpr int kSeries = 15;
constexpr int kSetsPerSeries = 10;
constexpr int kCardsPerSet = 200;

const char* const kFormatQuery = "[EN Format] LIKE '%G%'";
const char* const kNameQuery = "[EN Card Name] LIKE '%ar%'";
// The brackets keep each group of ORs together before the ANDs join them: a format containing 0, 1
// or 2, a code of RR or SR, and no O in the format.
const char* const kGoalQuery =
    "([EN Format] LIKE '%0%' OR [EN Format] LIKE '%1%' OR [EN Format] LIKE '%2%') AND "
    "([Dust Rarity Code] = 'RR' OR [Dust Rarity Code] = 'SR') AND [EN Format] NOT LIKE '%O%'";

using Tables = std::vector<std::unique_ptr<catalogue::CardDataPipeline::CardDataTable>>;

const std::vector<std::vector<std::uint8_t>>& Streams() {
    static const auto streams = [] {
        std::vector<std::vector<std::uint8_t>> out;
        // Series count from 0 but sets from 1, so the ids run from (0, 1) to (14, 10).
        for (int s = 0; s < kSeries; ++s)
            for (int j = 1; j <= kSetsPerSeries; ++j) {
                cardtables::CardSetOptions options;
                options.setId = cardtables::GeneratedSetId(s, j);
                options.cards = kCardsPerSet;
                out.push_back(cardtables::WriteCardTable(cardtables::GenerateCardTable(options)));
            }
        return out;
    }();
    return streams;
}

// Takes the streams by value because each table consumes its bytes; a caller passes a copy, or
// moves in one it no longer needs.
Tables Load(std::vector<std::vector<std::uint8_t>> streams) {
    Tables tables;
    tables.reserve(streams.size());
    for (auto& bytes : streams)
        tables.push_back(std::make_unique<catalogue::CardDataPipeline::CardDataTable>(std::move(bytes)));
    return tables;
}

std::size_t SelectAll(Tables& tables, const char* query) {
    std::size_t rows = 0;
    for (auto& table : tables) {
        auto wrappers = table->Select(query);
        rows += wrappers.size();
        benchmark::DoNotOptimize(wrappers.data());
    }
    return rows;
}

double ResidentMegabytes() {
    // The second figure in statm is the resident size in pages: 25,600 pages of 4,096 bytes give
    // 100 MB. If the file can't be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Tables& WarmTables() {
    static Tables tables = Load(Streams());
    return tables;
}

void BM_ReadAndKeyAllTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Loading uses up its input, so each iteration needs a fresh copy, made while the clock is
        // paused.
        auto copies = Streams();
        state.ResumeTiming();
        auto tables = Load(std::move(copies));
        benchmark::DoNotOptimize(tables.data());
        state.PauseTiming();
        // Frees the tables while paused, so that their destruction at the end of the scope is not
        // timed.
        tables.clear();
        state.ResumeTiming();
    }
}

void BM_WarmSelect(benchmark::State& state, const char* query) {
    Tables& tables = WarmTables();
    // An untimed pass first, so that work done only on a query's first use stays out of the loop.
    SelectAll(tables, query);
    std::size_t rows = 0;
    for (auto _ : state) rows = SelectAll(tables, query);
    state.counters["rows"] = static_cast<double>(rows);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("# compound goal query: %s\n", kGoalQuery);
    std::printf("tables %d tables\ncards %d rows\n", kSeries * kSetsPerSeries,
                kSeries * kSetsPerSeries * kCardsPerSet);

    // Builds the streams before the first reading; otherwise WarmTables would build them between
    // the two readings and their memory would count as the tables'.
    Streams();
    const double before = ResidentMegabytes();
    Tables& tables = WarmTables();
    const double after = ResidentMegabytes();
    std::printf("resident_memory_process %.1f MB\nresident_memory_loaded_tables %.1f MB\n", after,
                after - before);

    // Cold: the first query of each text on freshly loaded tables (parse, compile, lazy folds included).
    for (const auto& [name, query] :
         {std::pair{"cold_select_format_like", kFormatQuery}, std::pair{"cold_select_name_like", kNameQuery},
          std::pair{"cold_select_goal_query", kGoalQuery}}) {
        const auto start = std::chrono::steady_clock::now();
        // The query ends in its own statement before the clock is read again, so printing is not
        // part of the time.
        const std::size_t rows = SelectAll(tables, query);
        std::printf("%s %.3f ms\n%s_rows %zu rows\n", name,
                    Milliseconds(std::chrono::steady_clock::now() - start), name, rows);
    }

    // Registered by hand at this point, and run only below, so no benchmark can warm the tables
    // before the cold queries.
    benchmark::RegisterBenchmark("read_and_key_all_tables", BM_ReadAndKeyAllTables)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("warm_select_format_like", BM_WarmSelect, kFormatQuery)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("warm_select_name_like", BM_WarmSelect, kNameQuery)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("warm_select_goal_query", BM_WarmSelect, kGoalQuery)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
