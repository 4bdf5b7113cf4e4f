// SPDX-License-Identifier: MIT
#pragma once

namespace Oxel::Analytics {

// Holds the names analytics events are sent under, as compile-time text; the manager's start-up
// routine uses StartUp.
struct AnalyticsEventTypes {
    static constexpr const char* StartUp = "StartUp";
    static constexpr const char* ToggleCardOwned = "ToggleCardOwned";
    static constexpr const char* ToggleCardUnowned = "ToggleCardUnowned";
    static constexpr const char* Search = "Search";
};

}  // namespace Oxel::Analytics
