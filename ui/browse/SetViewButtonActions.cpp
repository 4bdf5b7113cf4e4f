// SPDX-License-Identifier: MIT
#include "ui/browse/SetViewButtonActions.h"

#include "catalogue/manager/GoalsManager.h"
#include "ui/browse/SetViewManager.h"
#include "ui/shell/MenuManager.h"

// Forwards button clicks to the set view and the menus. Each method looks up its singleton when
// called and does nothing without it, so buttons hold no pointer to the view. The three query
// methods differ only in what they pass to ExecuteQuery: rebuilt filters, the saved query or a
// fixed expression.
void SetViewButtonActions::GoToSubmenu(MenuInfo& subMenu) {
    SetViewManager* view = SetViewManager::instance();
    if (view && view->tarvishButton) view->tarvishButton->SetActive(false);
    if (MenuManager* menus = MenuManager::instance()) menus->GoToSubmenu(subMenu);
}

void SetViewButtonActions::SetViewExecuteQuery() {
    if (SetViewManager* view = SetViewManager::instance()) view->ExecuteQuery(false, "", false);
}

void SetViewButtonActions::SetViewExecuteQueryWithSavedQuery() {
    if (SetViewManager* view = SetViewManager::instance()) view->ExecuteQuery(true, "", false);
}

void SetViewButtonActions::SetViewExecuteAllQuimbelQuery() {
    if (SetViewManager* view = SetViewManager::instance()) view->ExecuteQuery(false, kCreatureQuery, false);
}

void SetViewButtonActions::SetViewOverrideTitleText() {
    if (SetViewManager* view = SetViewManager::instance()) view->OverrideTitleText();
}

void SetViewButtonActions::SetViewSetGoalDisplay(const std::string& goalInfoID) {
    SetViewManager* view = SetViewManager::instance();
    auto* goals = catalogue::GoalsManager::instance();
    // Without a GoalsManager the view is given a null goal, which replaces its current one.
    if (view) view->SetGoalDisplay(goals ? goals->GetGoal(goalInfoID) : nullptr);
}

void SetViewButtonActions::SetViewSetNoResultsText() {
    if (SetViewManager* view = SetViewManager::instance()) view->SetNoResultsText();
}
