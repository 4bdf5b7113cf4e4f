// SPDX-License-Identifier: MIT
// Worker queries racing main-thread owned-count writes on the same table.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "catalogue/table/DataTable.h"

namespace catalogue {
namespace {

constexpr int kRows = 200;

std::unique_ptr<DataTable> MakeTable() {
    auto t = std::make_unique<DataTable>(TextComparison::ForLocale("en_US"));
    int id = t->AddColumn("cardID", ColumnType::String);
    int format = t->AddColumn("EN Format", ColumnType::String);
    int name = t->AddColumn("EN Card Name", ColumnType::String);
    int q = t->AddColumn("quantity", ColumnType::Int32);
    for (int i = 0; i < kRows; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "r%03d", i);
        t->LoadString(id, buf);
        t->LoadString(format, i % 3 == 0 ? "0G" : "S");
        t->LoadString(name, i % 2 ? "Caf\u00E9 card" : "plain");
        t->LoadValue<std::int32_t>(q, 0);
        t->EndRow();
    }
    t->SetPrimaryKey("cardID");
    return t;
}

// Rows with the count 1 are always one run in load order: the writer sets them front to back and
// clears them front to back. A query that saw the table at one moment sees such a run.
bool IsOneRun(const std::vector<DataRow>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].Index() != rows[i - 1].Index() + 1) return false;
    return true;
}

TEST(Concurrency, WorkerQueriesSeeTheTableAtOneMomentWhileCountsChange) {
    auto table = MakeTable();
    int q = table->ColumnIndex("quantity");
    std::vector<DataRow> rows = table->Rows();
    std::atomic<int> running{3};
    std::atomic<bool> torn{false};
    std::atomic<int> likeCounts{0};

    auto worker = [&](int seed) {
        for (int i = 0; i < 300; ++i) {
            auto owned = table->Select("[quantity] = 1");
            if (!IsOneRun(owned)) torn = true;
            // Cold folds and a text per worker and pass: the lazy builds and the caches are shared.
            auto g = table->Select(i % 2 ? "[EN Format] LIKE '%G%'" : "[EN Card Name] LIKE '%caf\u00C9%'");
            likeCounts += static_cast<int>(g.size());
            table->Select("[quantity] > " + std::to_string((seed + i) % 5) + " AND [EN Format] = 'S'");
            for (const DataRow& r : owned) {
                auto v = r.Get<std::int32_t>(q);
                if (!v || (*v != 0 && *v != 1)) torn = true;
            }
        }
        --running;
    };
    std::thread a(worker, 1), b(worker, 2), c(worker, 3);
    while (running > 0) {
        for (const DataRow& r : rows) r.Set<std::int32_t>(q, 1);
        for (const DataRow& r : rows) r.Set<std::int32_t>(q, 0);
    }
    a.join();
    b.join();
    c.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(likeCounts, 3 * 150 * (kRows / 3 + 1) + 3 * 150 * (kRows / 2));
}

}  // namespace
}  // namespace catalogue
