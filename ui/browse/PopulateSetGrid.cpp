// SPDX-License-Identifier: MIT
#include "ui/browse/PopulateSetGrid.h"

#include "catalogue/manager/CardDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIObjects.h"

// Makes one button per set of the series, then starts each button's loading routine on the
// catalogue's object rather than on the grid. Populate needs seriesId to be set beforehand and
// records the buttons in setButtonParts, which Repopulate uses to stop and destroy them before
// making new ones. After the first fill, SetGridSpacing measures the laid-out grid and adjusts
// spacing and scale when the first line holds one button.
void PopulateSetGrid::Start() {
    Populate();
    SetGridSpacing();
}

void PopulateSetGrid::Populate() {
    setButtonParts.clear();
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return;
    for (const auto& setId : database->GetAllSetIdsForSeries(seriesId)) {
        engine::GameObject* made = engine::Instantiate(setElementPrefab, &gameObject());
        auto* parts = made ? made->GetComponent<SetButtonParts>() : nullptr;
        if (!parts) continue;
        // The id has to be on the button before SetUpButtons runs, because it is what LoadSet is
        // given.
        parts->setID = setId;
        made->SetName("Set_" + setId);
        setButtonParts.emplace_back(parts);
    }
    if (database->gameObject().activeInHierarchy()) database->StartRoutine(SetUpButtons());
}

void PopulateSetGrid::Repopulate() {
    auto* database = catalogue::CardDatabase::instance();
    for (const auto& parts : setButtonParts) {
        if (!parts) continue;
        // The old button's set-up has nothing left to do.
        if (database && parts->loadingCoroutine) database->StopRoutine(parts->loadingCoroutine);
        // Hidden at once, so that neither the layout nor a look-up by name finds it before it goes.
        parts->gameObject().SetActive(false);
        engine::Destroy(&parts->gameObject());
    }
    setButtonParts.clear();
    Populate();
}

void PopulateSetGrid::InitializeSetButtons() {
    StartRoutine(SetUpButtons());
}

void PopulateSetGrid::StartButtonSetUps() {
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return;
    for (const auto& parts : setButtonParts) {
        // Buttons that are loaded or already have a routine are skipped, so a repeated call does
        // not start a second load.
        if (!parts || parts->isLoaded || parts->loadingCoroutine) continue;
        parts->loadingCoroutine = database->StartRoutine(parts->LoadSet(parts->setID, seriesId));
    }
}

engine::Routine PopulateSetGrid::SetUpButtons() {
    StartButtonSetUps();
    co_await engine::NextFrame{};
}

void PopulateSetGrid::GetColumnAndRow(engine::GridLayoutGroup& glg, int& column, int& row) {
    auto& rect = engine::EnsureRectTransform(glg.gameObject());
    // Positions are compared below, so the layout is brought up to date first.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    column = 0;
    row = 0;
    std::vector<engine::RectTransform*> children;
    for (int i = 0; i < rect.gameObject().childCount(); ++i) {
        engine::GameObject* child = rect.gameObject().GetChild(i);
        if (child->activeSelf() && !child->IsPendingDestroy())
            children.push_back(&engine::EnsureRectTransform(*child));
    }
    if (children.empty()) return;
    column = 1;
    row = 1;
    bool sameColumnSeen = false;
    const float firstX = children.front()->anchoredPosition().x;
    // With x positions 0, 100, 200, 0, 100 the second and third child raise row to 3, the fourth
    // returns to the first x and makes column 2, and the fifth counts for neither.
    for (std::size_t i = 1; i < children.size(); ++i) {
        if (children[i]->anchoredPosition().x == firstX) {
            ++column;
            sameColumnSeen = true;
        } else if (!sameColumnSeen) {
            ++row;
        }
    }
}

void PopulateSetGrid::SetGridSpacing() {
    auto* glg = GetComponent<engine::GridLayoutGroup>();
    if (!glg) return;
    int column = 0;
    int row = 0;
    GetColumnAndRow(*glg, column, row);
    // An empty grid gives 0 and is left alone, as is a first line of two or more.
    if (row != 1) return;
    glg->SetSpacing({kSingleColumnSpacing, glg->spacing().y});
    for (SetButtonParts* parts : GetComponentsInChildren<SetButtonParts>(true))
        parts->transform().SetLocalScale({kSingleColumnScale, kSingleColumnScale, kSingleColumnScale});
}
