// SPDX-License-Identifier: MIT
#include "ui/browse/PopulateSeriesList.h"

#include "catalogue/manager/CardDatabase.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/browse/PopulateSetGrid.h"
#include "ui/browse/SeriesButtonParts.h"

// Makes one header per loaded series in the catalogue's order, fills in its pictures and hands the
// series id to the set grid inside it.
void PopulateSeriesList::Start() {
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return;
    for (const auto& series : database->GetSeriesInfosInOrder()) {
        // A series whose description did not load has nothing to show.
        if (!series) continue;
        engine::GameObject* header = engine::Instantiate(expandableSetPrefab, &gameObject());
        if (!header) continue;
        if (auto* parts = header->GetComponent<SeriesButtonParts>()) parts->SetupSeriesButton(*series);
        // The grid reads its series id when its own Start populates it, so the id is set right
        // after the header is made.
        if (auto* grid = header->GetComponentInChildren<PopulateSetGrid>(true))
            grid->SetSeriesId(series->seriesID);
    }
}
