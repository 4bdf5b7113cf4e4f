// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/CardDatabase.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/WorkerPool.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/search/CardThumbnails.h"
#include "ui/search/FilterGroup.h"
#include "ui/search/SearchToggleGroup.h"

class MenuManager;
class MenuInfo;
class ScrollerController;

// The search screen's controller: builds the filter expression from the screen's groups, keeps a live
// count of the cards it would find (worked out off the main thread whenever the expression, the
// owned-only switch or the set selection changes), and runs the search.
class FilterManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kCardsFoundKey = "ui_results_cards_found";
    static constexpr float kQueryPeekInterval = 0.05f;

    engine::Ref<engine::Button> searchButton;
    engine::Ref<engine::Animator> noResultsPopup;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<MenuInfo> resultsMenu;
    engine::Ref<ScrollerController> scrollerController;
    engine::Ref<content::LocTMP> resultCountText;
    engine::Ref<content::LocTMP> queryPeekResultText;
    engine::Ref<engine::Toggle> ownedOnlyToggle;
    // Every group on an active object under the screen, in hierarchy order, taken when it starts.
    std::vector<engine::Ref<FilterGroup>> FilterGroups;
    bool noResultsErrorOn = false;
    engine::RoutineHandle queryPeekCoroutine;
    // The card tables the live count runs on, taken at each enable.
    std::vector<catalogue::CardDatabase::RawTableAndSetID> queryPeekTables;

    // The set toggle groups of the set selection, one per series.
    static inline std::vector<engine::Ref<SearchToggleGroup>> expansionToggleGroups;

    void ExecuteSearch();
    std::string BuildFullQuery();
    // The set ids of every set toggle that is on; empty means every set.
    static std::set<std::string> SelectedSets();
    engine::Routine QueryPeek();

    // Live-count tasks started since the component was made.
    int queryPeekTasksStarted() const { return tasksStarted_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    using PeekTask = engine::WorkerTask<catalogue::DataRowWrapperList>;
    void TakeSnapshot();

    // The card tables of the snapshot stay alive while a task reads them, even past a restart.
    std::vector<std::shared_ptr<const void>> snapshotOwners_;
    std::shared_ptr<const ui::search::CardThumbnails> snapshotThumbnails_;
    // The task in flight, which may outlive the routine that started it: a new routine waits for it,
    // so that two never run at once.
    std::shared_ptr<PeekTask> peekTask_;
    int tasksStarted_ = 0;
};
