// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/SetInfo.h"
#include "content/localization/LocTMP.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/browse/CardTally.h"
#include "ui/browse/FilterButtonState.h"
#include "ui/browse/GoalProgressBar.h"
#include "ui/search/GoalBarLink.h"
#include "ui/search/ScrollerController.h"
#include "ui/shell/MenuInfo.h"
#include "ui/widgets/DragToSelect.h"

// The set view: the cards of one set in the results grid, its goal bar, quick filters and owned-only
// switch, and a pager to the neighbouring sets whose thumbnails are here.
class SetViewManager : public MonoSingleton<SetViewManager>, public GoalBarLink {
  public:
    // [0] the next set's logo, [1] the set's own, [2] the previous set's; any further ones the set's own.
    std::vector<engine::Ref<engine::Image>> logo;
    engine::Ref<engine::Image> bg;
    engine::Ref<content::LocTMP> mainTitle;
    engine::Ref<ScrollerController> resultsScrollerController;
    engine::Ref<GoalProgressBar> goalDisplay;
    // [0] the grid screen, [1] the screen youngster mode opens on (the goal choice).
    std::vector<engine::Ref<MenuInfo>> subMenu;
    engine::Ref<DragToSelect> dragObj;
    std::vector<engine::Ref<FilterButtonState>> filterButtons;
    engine::Ref<engine::GameObject> tarvishButton;
    engine::Ref<engine::Toggle> ownedOnlyToggle;
    std::string currentSetId;
    std::shared_ptr<catalogue::SetInfo> currentSetInfo;
    int currentSetIndex = 0;
    std::shared_ptr<catalogue::GoalInfo> curGoalInfo;
    std::vector<std::shared_ptr<catalogue::SetInfo>> setList;
    std::string previousQuery;
    engine::AudioSource::Clip _selectNewSetAudioClipSFX;

    static constexpr const char* kDefaultGoal = "ui_goal_complete_set";

    void OpenSubMenu(const std::shared_ptr<catalogue::SetInfo>& selectedSet);
    // With youngster mode off: the default goal over the whole set.
    void ExecuteQueryIfYoungsterEnabled();
    void ExecuteQuery(bool useSavedQuery, const std::string& queryOverride, bool ownedOnly);
    void ExecuteQueryForToggle();
    // -1 the previous set, +1 the next, wrapping at both ends.
    void SelectNewSet(int direction);
    void SetLogoHeaderImages();
    void SetFilterButtons();
    // The active filters of the view's grid screen, each in parentheses, joined by AND.
    std::string BuildFullQuery();
    void OverrideTitleText();
    void SetGoalDisplay(const std::shared_ptr<catalogue::GoalInfo>& goalInfo);
    // A card of the set changed owner: the goal bar moves by one when the card is among the cards its
    // last query counted.
    void UpdateCurrGoalProgress(bool cardAdded, const catalogue::DataRowWrapper& card) override;
    void EnableInputBlocker();
    void DisableInputBlocker();
    // The grid's empty text for the set and the current goal.
    void SetNoResultsText();

    void SetCurGoal(std::shared_ptr<catalogue::GoalInfo> goal) { curGoalInfo = std::move(goal); }
    const std::shared_ptr<catalogue::GoalInfo>& GetCurGoal() const { return curGoalInfo; }
    void SetPrevQuery(std::string query) { previousQuery = std::move(query); }
    const std::string& GetCurrentSetId() const { return currentSetId; }
    const std::shared_ptr<catalogue::SetInfo>& GetCurrentSetInfo() const { return currentSetInfo; }
    ScrollerController* GetScrollerController() const { return resultsScrollerController.get(); }

    // Shows rows in the grid after a query of the view (or of a goal bar), with the figures of the
    // goal bar: `fullRun` sets its shown totals as well as the last query's.
    void ShowRows(const catalogue::CardDatabase::ResultList& rows, bool fullRun, bool ownedOnly);

    // GoalBarLink.
    bool IsGoalBarShown() const override;
    int GoalTotal() const override;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine SelectNewSetRoutine(int direction);
    void ShowBackground(const std::shared_ptr<catalogue::SetInfo>& set);
    const std::shared_ptr<catalogue::SetInfo>& SetAt(int index) const;

    // The cards the goal bar's figures counted in the last query.
    ui::browse::CardTally lastTally_;
    bool blockerRaised_ = false;
};
