// SPDX-License-Identifier: MIT
#include "ui/browse/SetViewManager.h"

#include <algorithm>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/GoalsManager.h"
#include "engine/log/Log.h"
#include "ui/browse/GoalsMenuManager.h"
#include "ui/browse/PopulateGoalsOverlay.h"
#include "ui/kit/SFXManager.h"
#include "ui/search/Filter.h"
#include "ui/search/FilterButton.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/PlayerPrefsManager.h"

namespace {

// Drives the set view: it keeps the list of sets and the current one, runs the card queries and
// feeds the grid, goal bar, logos and filter buttons. OpenSubMenu makes a set current and shows
// its screen; SelectNewSet pages from there. Queries pass through ExecuteQuery, which settles the
// query text, and ShowRows, which counts owned cards before narrowing the list. The last query and
// tally are kept, so that a new set can reuse the query and a single added card can move the bar
// without another search.
bool YoungsterMode() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance();
    return prefs && prefs->youngsterMode() != 0;
}

// Without a preferences manager this counts as off, and ShowRows then hides unowned cards only
// when asked to.
bool ScannedCardFilter() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance();
    return prefs && prefs->scannedCardFilter() != 0;
}

}  // namespace

void SetViewManager::Awake() {
    MonoSingleton::Awake();
    // Paired with the Unregister in OnDestroy, so the link does not keep a destroyed view.
    GoalBarLink::Register(*this, *this);
}

void SetViewManager::OnDestroy() {
    GoalBarLink::Unregister(*this);
}

void SetViewManager::Start() {
    engine::Ref<SetViewManager> self(this);
    // The other half of UpdateCurrGoalProgress, which blocks input before the bar moves; this
    // callback releases it when the motion ends.
    if (goalDisplay)
        goalDisplay->AddBarMotionCompleteCallback([self] {
            if (self) self->DisableInputBlocker();
        });
}

void SetViewManager::OnDisable() {
    // A bar animation stopped by the view leaving the screen never reports its end.
    if (blockerRaised_) DisableInputBlocker();
}

const std::shared_ptr<catalogue::SetInfo>& SetViewManager::SetAt(int index) const {
    // Static because the method returns a reference, which must outlive the call even when there
    // are no sets.
    static const std::shared_ptr<catalogue::SetInfo> none;
    if (setList.empty()) return none;
    const int n = static_cast<int>(setList.size());
    // The remainder of a negative number is negative in C++, hence the second step. With 5 sets,
    // index -1 gives -1, then 4; index 5 gives 0.
    return setList[static_cast<std::size_t>(((index % n) + n) % n)];
}

void SetViewManager::OpenSubMenu(const std::shared_ptr<catalogue::SetInfo>& selectedSet) {
    if (!selectedSet) return;
    auto* database = catalogue::CardDatabase::instance();
    // The downloaded sets in manifest order, reversed. A set opened on a partial load may lack some of
    // its thumbnails and be missing from that list; it goes in at its place so that paging works.
    setList.clear();
    if (database) {
        const auto downloaded = database->GetAllSetInfosWithDownloadedThumbnails();
        for (const auto& info : database->GetAllSetInfosInOrder())
            if (info == selectedSet ||
                std::find(downloaded.begin(), downloaded.end(), info) != downloaded.end())
                setList.push_back(info);
    }
    if (std::find(setList.begin(), setList.end(), selectedSet) == setList.end())
        setList.push_back(selectedSet);
    // Reversed before the index is looked up, as paging uses the final order. Sets A, B, C become
    // C, B, A, so opening B gives index 1 and a step of 1 leads to A. The selected set was added
    // if missing, so the search succeeds.
    std::reverse(setList.begin(), setList.end());
    currentSetIndex =
        static_cast<int>(std::find(setList.begin(), setList.end(), selectedSet) - setList.begin());

    // The set is current before its screen shows, so that what fills itself when shown shows this set.
    currentSetInfo = selectedSet;
    currentSetId = selectedSet->setId;
    const bool youngster = YoungsterMode();
    // Youngster mode needs two entries and the normal mode one; with fewer, no screen is opened
    // but the set still becomes current.
    MenuInfo* screen = subMenu.size() > (youngster ? 1u : 0u) ? subMenu[youngster ? 1 : 0].get() : nullptr;
    if (MenuManager* menus = MenuManager::instance(); menus && screen) menus->GoToSubmenu(*screen);
    if (mainTitle) mainTitle->SetTextByID(youngster && screen ? screen->menuTitle : selectedSet->setTitle);
    ShowBackground(selectedSet);
    SetLogoHeaderImages();
    SetFilterButtons();
    if (dragObj) dragObj->SetActiveState(setList.size() != 1);
}

void SetViewManager::ShowBackground(const std::shared_ptr<catalogue::SetInfo>& set) {
    // Routines are started only while the object is active in the hierarchy.
    if (!set || !gameObject().activeInHierarchy()) return;
    engine::Ref<engine::Image> target = bg;
    catalogue::SetInfo::Callback<engine::packages::Sprite> show = [target](auto sprite) {
        if (target) target->SetSprite(std::move(sprite));
    };
    StartRoutine(set->GetSetBackground(std::move(show)));
}

void SetViewManager::ExecuteQueryIfYoungsterEnabled() {
    // Proceeds only with youngster mode off, where no goal choice comes first and the default goal
    // is used. A missing goal is logged and the query still runs. The query precedes the goal
    // display because it supplies the bar's counts.
    if (YoungsterMode()) return;
    if (auto* goals = catalogue::GoalsManager::instance()) curGoalInfo = goals->GetGoal(kDefaultGoal);
    if (!curGoalInfo)
        engine::Debug::LogWarning(std::string("The set view's default goal is missing: ") + kDefaultGoal);
    ExecuteQuery(false, "", false);
    SetGoalDisplay(curGoalInfo);
    SetNoResultsText();
}

void SetViewManager::SetLogoHeaderImages() {
    if (!currentSetInfo || !gameObject().activeInHierarchy()) return;
    auto showOn = [](engine::Ref<engine::Image> target) {
        return catalogue::SetInfo::Callback<engine::packages::Sprite>([target](auto sprite) {
            if (target) target->SetSprite(std::move(sprite));
        });
    };
    // Asks for the current set's logo on every image; slots 0 and 2 are then asked for the next
    // and previous set. With a single set, both neighbours wrap round to that same set.
    for (const auto& image : logo) StartRoutine(currentSetInfo->GetSetLogo(showOn(image)));
    if (logo.size() > 0)
        if (const auto& next = SetAt(currentSetIndex + 1)) StartRoutine(next->GetSetLogo(showOn(logo[0])));
    if (logo.size() > 2)
        if (const auto& previous = SetAt(currentSetIndex - 1))
            StartRoutine(previous->GetSetLogo(showOn(logo[2])));
}

std::string SetViewManager::BuildFullQuery() {
    // The controller stays awake while its screens come and go, so the filters are those of its grid
    // screen as well as any under its own object.
    std::vector<Filter*> filters = GetComponentsInChildren<Filter>(true);
    if (!subMenu.empty() && subMenu.front())
        for (Filter* filter : subMenu.front()->GetComponentsInChildren<Filter>(true))
            filters.push_back(filter);
    std::vector<std::string> pieces;
    for (Filter* filter : filters)
        if (filter->IsFilterActive()) pieces.push_back("(" + filter->GetQuery() + ")");
    std::string query;
    // The brackets keep each filter's own OR terms together: filters "a OR b" and "c" give "(a OR
    // b) AND (c)". With no active filter the query is empty.
    for (const auto& piece : pieces) query += (query.empty() ? "" : " AND ") + piece;
    engine::Debug::Log(query);
    return query;
}

void SetViewManager::ExecuteQuery(bool useSavedQuery, const std::string& queryOverride, bool ownedOnly) {
    const bool onlyOwned = ownedOnly || (ownedOnlyToggle && ownedOnlyToggle->isOn());
    // An override wins over the filters and is saved as well, so a later rerun for the switch or
    // another set repeats it.
    if (!useSavedQuery) previousQuery = !queryOverride.empty() ? queryOverride : BuildFullQuery();
    ShowRows(ui::browse::QuerySetForScreen(currentSetId, previousQuery), !useSavedQuery, onlyOwned);
}

void SetViewManager::ShowRows(const catalogue::CardDatabase::ResultList& rows, bool fullRun, bool ownedOnly) {
    // Every row by its own set: the rows of the set's alternate ids carry fresh owned counts too.
    ui::browse::MarkOwned(rows.get());
    // Counted before unowned cards are removed, so the total stays whole: with 40 of 100 owned,
    // the owned-only grid shows 40 cards and the tally still says 40 of 100.
    lastTally_ = ui::browse::TallyRows(rows.get());
    if (GoalProgressBar* bar = goalDisplay.get()) {
        // A fresh query sets both pairs of figures; a rerun of the saved query touches only the
        // temporary pair.
        if (fullRun) {
            bar->goal_progress = lastTally_.owned;
            bar->goal_total = lastTally_.total;
        }
        bar->temp_goal_progress = lastTally_.owned;
        bar->temp_goal_total = lastTally_.total;
    }
    // A copy, so that removing unowned rows leaves the query's own list as it was.
    catalogue::DataRowWrapperList shown = rows ? *rows : catalogue::DataRowWrapperList{};
    if (ScannedCardFilter() || ownedOnly)
        std::erase_if(shown, [](const auto& row) { return !row || !row->owned(); });
    if (resultsScrollerController) resultsScrollerController->SetupScroller(shown, nullptr);
}

void SetViewManager::ExecuteQueryForToggle() {
    ExecuteQuery(true, "", ownedOnlyToggle && ownedOnlyToggle->isOn());
    SetNoResultsText();
}

void SetViewManager::SetNoResultsText() {
    if (resultsScrollerController)
        resultsScrollerController->SetNoResultsText(currentSetInfo ? currentSetInfo->setTitle : std::string(),
                                                    curGoalInfo ? curGoalInfo->goalName : std::string());
}

void SetViewManager::SetFilterButtons() {
    for (const auto& button : filterButtons) {
        if (!button) continue;
        auto* filter = button->GetComponent<FilterButton>();
        const std::string query = filter ? filter->GetQuery() : std::string();
        auto rows = ui::browse::QuerySetForScreen(currentSetId, query);
        const std::size_t count = rows ? rows->size() : 0;
        // A button with cards is enabled and shown. One without is disabled, and hidden as well if
        // its query is on EN Format; any other stays as visible as it was.
        button->SetState(count > 0);
        if (count > 0)
            button->gameObject().SetActive(true);
        else if (query.find("EN Format") != std::string::npos)
            button->gameObject().SetActive(false);
    }
}

void SetViewManager::SelectNewSet(int direction) {
    if (setList.empty() || !gameObject().activeInHierarchy()) return;
    StartRoutine(SelectNewSetRoutine(direction));
}

engine::Routine SetViewManager::SelectNewSetRoutine(int direction) {
    if (direction != 0 && _selectNewSetAudioClipSFX)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_selectNewSetAudioClipSFX);
    const int n = static_cast<int>(setList.size());
    currentSetIndex += direction;
    // Wraps steps of one: with 5 sets, index 4 plus 1 becomes 0, and 0 minus 1 becomes 4.
    if (currentSetIndex < 0) currentSetIndex = n - 1;
    if (currentSetIndex >= n) currentSetIndex = 0;
    currentSetInfo = setList[static_cast<std::size_t>(currentSetIndex)];
    // A local copy keeps this set alive and fixed across the wait below, during which
    // currentSetInfo may change.
    const std::shared_ptr<catalogue::SetInfo> set = currentSetInfo;
    OverrideTitleText();
    engine::Ref<engine::Image> target = bg;
    catalogue::SetInfo::Callback<engine::packages::Sprite> show = [target](auto sprite) {
        if (target) target->SetSprite(std::move(sprite));
    };
    co_await set->GetSetBackground(std::move(show));
    // The title changes at once, but the id and the cards follow only after the background request
    // finishes. The saved query is then rerun, so the chosen filter carries over to the new set.
    currentSetId = set->setId;
    ExecuteQuery(true, "", false);
    if (goalDisplay) goalDisplay->SetGoalDisplay(curGoalInfo);
    SetNoResultsText();
    if (auto* goalsMenu = GoalsMenuManager::instance())
        if (auto* overlay = goalsMenu->GetComponentInChildren<PopulateGoalsOverlay>(true))
            overlay->Populate(false);
    SetFilterButtons();
    co_await engine::NextFrame{};
}

void SetViewManager::OverrideTitleText() {
    if (mainTitle && currentSetInfo) mainTitle->SetTextByID(currentSetInfo->setTitle);
}

void SetViewManager::SetGoalDisplay(const std::shared_ptr<catalogue::GoalInfo>& goalInfo) {
    curGoalInfo = goalInfo;
    if (goalDisplay) goalDisplay->SetGoalDisplayInstantly(goalInfo);
}

void SetViewManager::UpdateCurrGoalProgress(bool cardAdded, const catalogue::DataRowWrapper& card) {
    GoalProgressBar* bar = goalDisplay.get();
    // Only a card the bar counted moves it, and a card and its alternate art count once.
    if (!bar || !lastTally_.Change(card.GetSetId(), card.CardNumber(), cardAdded)) return;
    // Reached only if the tally changed, so each accepted card moves the bar by exactly one.
    const int amount = cardAdded ? 1 : -1;
    bar->temp_goal_progress = lastTally_.owned;
    // A hidden bar is updated at once and without blocking input, as no motion would report its
    // end and release the blocker.
    if (!bar->gameObject().activeInHierarchy()) {
        bar->UpdateProgressBarInstantly(bar->goal_progress + amount, bar->goal_total);
        return;
    }
    EnableInputBlocker();
    bar->ChangeGoalByAmount(amount);
}

void SetViewManager::EnableInputBlocker() {
    engine::Debug::Log("input disabled");
    // Remembered so that OnDisable can release the blocker if the view goes away during the
    // motion.
    blockerRaised_ = true;
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->SetInputBlocker(true);
}

void SetViewManager::DisableInputBlocker() {
    engine::Debug::Log("input enabled");
    blockerRaised_ = false;
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->SetInputBlocker(false);
}

bool SetViewManager::IsGoalBarShown() const {
    return goalDisplay && goalDisplay->gameObject().activeInHierarchy();
}

int SetViewManager::GoalTotal() const {
    // The total of the latest query, including reruns, or 0 without a bar.
    return goalDisplay ? goalDisplay->temp_goal_total : 0;
}
