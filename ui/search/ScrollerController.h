// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <string>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RecyclingListView.h"
#include "ui/search/ScrollerData.h"

// The card results grid, three thumbnails to a line on a recycling list: the data source of the list
// on its own object. Filled by the search screen, the set view and the goal bar.
class ScrollerController : public engine::MonoBehaviour, public engine::IListViewDataSource {
  public:
    static constexpr float kCardRevealDelaySeconds = 0.01f;
    static constexpr float kInfoLineHeight = 256;
    static constexpr int kCardsPerLine = 3;

    std::vector<ScrollerData> data;
    engine::Ref<engine::RecyclingListView> myScroller;
    bool needToReveal = false;
    engine::Template cellViewPrefab;
    engine::Template infoViewPrefab;
    // Its height is the information line's.
    engine::Ref<engine::GameObject> SearchMessage;
    engine::Ref<engine::GameObject> NoResultsMessage;

    // `expansions`: the sets a search was limited to (empty: none), or none for a list that is no
    // search result, which never gets the information line.
    void SetupScroller(const catalogue::DataRowWrapperList& thumbnails,
                       const std::set<std::string>* expansions);
    // Both keys are looked up: the texts fill the empty grid's message.
    void SetNoResultsText(const std::string& setTitle, const std::string& goalTitle);
    void RefreshAllOwnedCardsDisplay();
    void OnScrollerScrolled(engine::RecyclingListView& list, engine::Vector2 scroll, float position) {}

    // The cards of the last fill that stayed in the grid.
    const catalogue::DataRowWrapperList& shownCards() const { return shown_; }

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    void Update() override;

  private:
    engine::Routine Reveal();

    catalogue::DataRowWrapperList shown_;
};
