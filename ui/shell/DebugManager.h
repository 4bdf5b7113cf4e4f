// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/data/DataRowWrapper.h"
#include "core/singletons/ManagerSingleton.h"
#include "engine/object/GameObject.h"

// The debug manager: flags other screens read (all off in the shipped scene) and the card list the
// results grid shows. Its own actions do nothing.
class DebugManager : public ManagerSingleton<DebugManager> {
  public:
    engine::Ref<engine::GameObject> debugMenu;
    bool alwaysShowQueryResults = false;
    bool acquireCardOnClick = false;
    bool multiThreadedQueries = false;
    // Read by the search screen, which then sorts its results by archetype.
    bool sortResultsByArchetype = false;
    engine::Ref<engine::GameObject> menuInScene;
    float timeHeld = 0;
    catalogue::DataRowWrapperList currentCardList;

    void SetCurrentCardList(catalogue::DataRowWrapperList list) { currentCardList = std::move(list); }
    void AcquireAllCards() {}
    void ToggleDebugMenu() {}

  protected:
    engine::Routine Initialize() override;
};
