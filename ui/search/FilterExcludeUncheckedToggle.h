// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "ui/search/FilterToggle.h"

// A toggle that, while on, keeps out the cards of every monitored filter that is off, and always the
// trainer kinds (items, supporters, tools, stadiums).
class FilterExcludeUncheckedToggle : public FilterToggle {
  public:
    static constexpr const char* kTrainerExclusion =
        "[EN Format] NOT LIKE '%I%' AND [EN Format] NOT LIKE '%S%' AND [EN Format] NOT LIKE '%T%' AND "
        "[EN Format] NOT LIKE '%A%'";

    std::vector<engine::Ref<Filter>> filtersToMonitor;

    // Each monitored filter that is off, negated in parentheses, joined by AND, then the trainer terms.
    std::string GetQuery() override;
};
