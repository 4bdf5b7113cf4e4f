// SPDX-License-Identifier: MIT
#include "ui/search/FilterExcludeUncheckedToggle.h"

#include "ui/search/QueryText.h"

std::string FilterExcludeUncheckedToggle::GetQuery() {
    std::vector<std::string> parts;
    for (const auto& monitored : filtersToMonitor) {
        Filter* filter = monitored.get();
        if (!filter || filter->IsFilterActive()) continue;
        // Negated through the expression's structure, so quoted values and NOT LIKE stay intact.
        parts.push_back(std::string("(").append(ui::search::NegatedQuery(filter->GetQuery())).append(")"));
    }
    parts.push_back(kTrainerExclusion);
    return ui::search::JoinNonEmpty(parts, " AND ");
}
