// SPDX-License-Identifier: MIT
// A worker's query over all tables races main-thread queries and owned-count writes; its result must
// match the tables as they were at one moment. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "StreamFixtures.h"
#include "catalogue/data/CardDataPipelineTable.h"
#include "catalogue/data/CardTableMoment.h"

namespace catalogue {
namespace {

using namespace DataAccess::testing;

constexpr int kTables = 12;
constexpr int kRows = 40;
constexpr int kRounds = 12;

std::string Id(int t, int r) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "RACE%d_%03d", t + 1, r);
    return buffer;
}

TEST(WorkerQueryRace, WorkerResultMatchesOneMomentOfAllTables) {
    std::vector<std::unique_ptr<CardDataPipeline::CardDataTable>> tables;
    for (int t = 0; t < kTables; ++t) {
        std::vector<CardSpec> cards;
        for (int r = 0; r < kRows; ++r)
            cards.push_back({Id(t, r), std::to_string(r + 1), std::string(r % 3 ? "0" : "0G")});
        tables.push_back(std::make_unique<CardDataPipeline::CardDataTable>(
            cardtables::WriteCardTable(CardTable("RACE" + std::to_string(t + 1) + "_en", cards))));
    }
    // Every card in one global order: table by table, rows in key order.
    std::vector<std::string> order;
    DataRowWrapperList wrappers;
    for (auto& table : tables)
        for (auto& w : table->Select("")) {
            order.push_back(w->CardId());
            wrappers.push_back(w);
        }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kTables * kRows));

    // Main thread: owned counts set to 1 in order, then back to 0 in order, round after round. At any
    // moment the owned cards are a prefix or a suffix of the order.
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0}, inconsistent{0}, failures{0};
    std::thread worker([&] {
        while (!stop.load()) {
            std::set<std::string> owned;
            try {
                DataAccess::CardTableMoment::Read moment;
                for (auto& table : tables)
                    for (const DataRow& row : table->dataTable().Select("[quantity] > 0")) {
                        const DataRowWrapper card(row);
                        card.CardFormat();  // the shared format-text cache, from this thread
                        owned.insert(card.CardId());
                    }
            } catch (...) {
                ++failures;
            }
            const std::size_t k = owned.size();
            const std::set<std::string> prefix(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k));
            const std::set<std::string> suffix(order.end() - static_cast<std::ptrdiff_t>(k), order.end());
            if (owned != prefix && owned != suffix) ++inconsistent;
            ++passes;
        }
    });

    std::size_t mainSelected = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int quantity = round % 2 == 0 ? 1 : 0;
        for (std::size_t i = 0; i < wrappers.size(); ++i) {
            wrappers[i]->SetOwnedQuantity(quantity);
            if (i % 37 == 0) mainSelected += tables[i % kTables]->Select("[EN Format] LIKE '%G%'").size();
            EXPECT_EQ(wrappers[i]->OwnedQuantity(), quantity);
        }
        // Let the worker finish at least one pass between rounds, so the runs overlap.
        const int seen = passes.load();
        while (passes.load() < seen + 1) std::this_thread::yield();
    }
    stop = true;
    worker.join();

    EXPECT_GT(mainSelected, 0u);
    EXPECT_GE(passes.load(), kRounds);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(inconsistent.load(), 0);
}

}  // namespace
}  // namespace catalogue
