// SPDX-License-Identifier: MIT
#include "ui/search/FilterGroup.h"

#include "ui/search/QueryText.h"

bool FilterGroup::IsAnyFilterActive() {
    for (const auto& member : subFilters)
        if (member && member->IsFilterActive()) return true;
    return false;
}

std::string FilterGroup::GetCompoundQuery() {
    std::vector<std::string> pieces;
    for (const auto& member : subFilters)
        if (member && member->IsFilterActive()) pieces.push_back(member->GetQuery());
    // A member whose piece is empty adds nothing, not an empty operand of OR.
    const std::string joined = ui::search::JoinNonEmpty(pieces, " OR ");
    return joined.empty() ? joined : "(" + joined + ")";
}
