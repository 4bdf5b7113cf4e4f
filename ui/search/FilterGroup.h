// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "ui/search/Filter.h"

// Filters whose pieces are joined by OR: any one of them lets a card through.
class FilterGroup : public engine::Component {
  public:
    std::vector<engine::Ref<Filter>> subFilters;

    // Asks the members in order and stops at the first active one.
    bool IsAnyFilterActive();
    // The active members' pieces joined by " OR " in parentheses; empty when none adds a piece. Each
    // member is asked once, so a one-shot button counts in the call that reads it.
    std::string GetCompoundQuery();
};
