// SPDX-License-Identifier: MIT
#include "ui/browse/CardTally.h"

#include <exception>

#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/log/Log.h"

namespace ui::browse {

// Counts how many distinct cards a query found and how many of them are owned. The functions form
// a chain: the query yields rows, the owned mark refreshes them, and the tally reads them, so
// marking has to come before tallying.
CardTally TallyRows(const catalogue::DataRowWrapperList* rows) {
    CardTally tally;
    if (!rows) return tally;
    for (const auto& row : *rows) {
        if (!row) continue;
        CardTally::Key key{row->GetSetId(), row->CardNumber()};
        if (row->owned()) tally.ownedKeys.insert(key);
        // Moves the key away, so the owned insert above, which copies it, has to run first.
        tally.counted.insert(std::move(key));
    }
    tally.owned = static_cast<int>(tally.ownedKeys.size());
    tally.total = static_cast<int>(tally.counted.size());
    return tally;
}

void MarkOwned(const catalogue::DataRowWrapperList* rows) {
    if (!rows || rows->empty()) return;
    if (auto* store = catalogue::PlayerCardsOwned::instance()) store->MarkCardsAsOwned(*rows);
}

catalogue::CardDatabase::ResultList QuerySetForScreen(const std::string& setId, const std::string& query) {
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return nullptr;
    try {
        return database->QuerySet(setId, query);
    } catch (const std::exception& e) {
        // The caller gets the same null as for a missing database; only the log tells them apart.
        engine::Debug::LogError("Query of set " + setId + " failed: " + e.what() + " (" + query + ")");
        return nullptr;
    }
}

}  // namespace ui::browse
