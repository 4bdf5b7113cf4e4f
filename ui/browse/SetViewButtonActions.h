// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "ui/shell/MenuInfo.h"

// What the set view's buttons do.
class SetViewButtonActions : public engine::Component {
  public:
    // The fixed expression of the creature cards: every stage and creature kind.
    static constexpr const char* kCreatureQuery =
        "([EN Format] LIKE '%0%' OR [EN Format] LIKE '%1%' OR [EN Format] LIKE '%2%' OR [EN Format] LIKE "
        "'%M%' OR [EN Format] LIKE '%B%' OR [EN Format] LIKE '%^%' OR [EN Format] LIKE '[*]' OR [EN Format] "
        "LIKE '%>%' OR [EN Format] LIKE '%X%' OR [EN Format] LIKE '%+%')";

    void GoToSubmenu(MenuInfo& subMenu);
    void SetViewExecuteQuery();
    void SetViewExecuteQueryWithSavedQuery();
    void SetViewExecuteAllQuimbelQuery();
    void SetViewOverrideTitleText();
    void SetViewSetGoalDisplay(const std::string& goalInfoID);
    void SetViewSetNoResultsText();
};
