// SPDX-License-Identifier: MIT
#include "ui/search/FilterManager.h"

#include <algorithm>

#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Input.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "ui/search/CurrentLanguage.h"
#include "ui/search/QueryText.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/SetToggleParts.h"
#include "ui/shell/DebugManager.h"
#include "ui/shell/MenuInfo.h"
#include "ui/shell/MenuManager.h"

namespace {

// Turns the state of the search controls into a card query and runs it in two ways: ExecuteSearch
// answers the search button and fills the results grid, while QueryPeek keeps a live count up to
// date through a worker task. Both take the expression from BuildFullQuery and the sets from
// SelectedSets, and both count only cards that have a thumbnail. OnEnable takes a snapshot of
// tables and thumbnails before it starts the routine, and the worker is handed that snapshot
// instead of asking the database.
constexpr const char* kOpen = "Open";

// A finger is down: the press of a tap, not the release that ended the search button's tap.
bool TouchHeld() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            return true;
    return false;
}

int CountRows(const catalogue::DataRowWrapperList& rows, bool ownedOnly) {
    if (!ownedOnly) return static_cast<int>(rows.size());
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row && row->owned(); }));
}

}  // namespace

void FilterManager::Start() {
    // The list is rebuilt from the children, and the order in which they are found is the order of
    // the pieces in the expression.
    FilterGroups.clear();
    for (FilterGroup* group : gameObject().GetComponentsInChildren<FilterGroup>())
        FilterGroups.push_back(group);
    if (searchButton) {
        engine::Ref<FilterManager> self(this);
        searchButton->onClick.AddListener([self] {
            if (self) self->ExecuteSearch();
        });
    }
}

// Groups giving "(A OR B)", nothing and "(C)" make "(A OR B) AND (C)"; with no active filter the
// expression is empty.
std::string FilterManager::BuildFullQuery() {
    // Each group is read once: its compound query is empty exactly when no member adds a piece, so a
    // one-shot button is seen by the one build after its click and no " AND " is left hanging.
    std::vector<std::string> pieces;
    for (const auto& group : FilterGroups)
        if (group) pieces.push_back(group->GetCompoundQuery());
    return ui::search::JoinNonEmpty(pieces, " AND ");
}

// An empty answer stands for no choice of sets, which QueryPeek treats as all of them. One toggle
// can bring several set ids, and ids brought twice are merged.
std::set<std::string> FilterManager::SelectedSets() {
    std::set<std::string> sets;
    for (const auto& group : expansionToggleGroups) {
        if (!group) continue;
        for (const auto& toggle : group->toggleOptions) {
            if (!toggle || !toggle->isOn()) continue;
            if (auto* parts = toggle->GetComponent<SetToggleParts>())
                sets.insert(parts->setId.begin(), parts->setId.end());
        }
    }
    return sets;
}

void FilterManager::ExecuteSearch() {
    const std::string expression = BuildFullQuery();
    // Sent ahead of the query, so searches that find nothing are reported too.
    if (auto* analytics = AnalyticsManager::instance())
        analytics->SendAnalyticsEvent(
            Oxel::Analytics::AnalyticsEventBuilder("Search", "").Add("full_query", expression).Build());

    auto* database = catalogue::CardDatabase::instance();
    auto* owned = catalogue::PlayerCardsOwned::instance();
    if (!database) return;
    const std::set<std::string> sets = SelectedSets();
    catalogue::DataRowWrapperList rows = database->QueryAll(sets, expression);
    // Must come before the owned-only filter, which reads the owned state from the rows.
    if (owned) owned->MarkCardsAsOwned(rows);
    if (ownedOnlyToggle && ownedOnlyToggle->isOn())
        std::erase_if(rows, [](const auto& row) { return !row || !row->owned(); });
    // The grid shows only cards it has a thumbnail for: count and decide on that list, not on one the
    // grid would cut down afterwards.
    std::vector<std::string> rowSets;
    // Comparing with the last entry alone shortens runs of the same set cheaply; the sort and
    // unique below remove the rest. Rows of sets A, A, B, A give A, B, A here and A, B in the end.
    for (const auto& row : rows)
        if (row && (rowSets.empty() || rowSets.back() != row->GetSetId())) rowSets.push_back(row->GetSetId());
    std::sort(rowSets.begin(), rowSets.end());
    rowSets.erase(std::unique(rowSets.begin(), rowSets.end()), rowSets.end());
    ui::search::CardThumbnails::Take(rowSets, ui::search::CurrentLanguageTag())
        ->KeepCardsWithThumbnails(rows);

    if (rows.empty()) {
        // Tells Update to close the popup at the next touch. Returning here leaves the grid and
        // the menu as they were.
        noResultsErrorOn = true;
        if (noResultsPopup) noResultsPopup->SetBool(kOpen, true);
        return;
    }
    if (owned) owned->MarkCardsAsOwned(rows);
    if (auto* debug = DebugManager::instance(); debug && debug->sortResultsByArchetype) {
        // A stable sort, so rows with the same base evolution stay in the order the query gave
        // them.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a->BaseEvolution() < b->BaseEvolution();
        });
        // Rows without a base evolution have no place in this order and are left out of the grid
        // and of the count shown below.
        std::erase_if(rows, [](const auto& row) { return row->BaseEvolution().empty(); });
        for (const auto& row : rows) engine::Debug::Log(row->BaseEvolution());
    }
    // The scroller gets a pointer to a local set, which is valid only during this call.
    if (scrollerController) scrollerController->SetupScroller(rows, &sets);
    if (menuManager && resultsMenu) menuManager->GoToSubmenu(*resultsMenu);
    if (resultCountText) resultCountText->SetTextByIDFormat(kCardsFoundKey, {static_cast<int>(rows.size())});
}

void FilterManager::Update() {
    if (noResultsErrorOn && TouchHeld()) {
        if (noResultsPopup) noResultsPopup->SetBool(kOpen, false);
        noResultsErrorOn = false;
    }
}

void FilterManager::OnEnable() {
    if (queryPeekCoroutine) return;
    // Comes before the routine starts, because QueryPeek filters these tables. Taking it at each
    // enable picks up a language or tables that changed while the component was off.
    TakeSnapshot();
    queryPeekCoroutine = StartRoutine(QueryPeek());
}

void FilterManager::OnDisable() {
    // Disabling the component alone leaves the object's routines running: stop this one here, or the
    // next enable would start a second count beside it.
    if (queryPeekCoroutine) StopRoutine(queryPeekCoroutine);
    // Emptied so that the test in OnEnable lets a new routine start.
    queryPeekCoroutine = {};
}

void FilterManager::TakeSnapshot() {
    // The old parts go first, so without a database no stale tables remain and the live count runs
    // over none.
    queryPeekTables.clear();
    snapshotOwners_.clear();
    snapshotThumbnails_.reset();
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return;
    const std::string lang = ui::search::CurrentLanguageTag();
    queryPeekTables = database->GetRawDataTablesForAsyncQuery(lang);
    std::vector<std::string> setIds;
    for (const auto& entry : queryPeekTables) {
        setIds.push_back(entry.setID);
        // Kept beside the raw entries and copied into each worker task, so what a task reads is
        // still held when the next enable takes a new snapshot.
        if (auto table = database->tables.find(entry.setID); table != database->tables.end())
            snapshotOwners_.push_back(table->second);
    }
    snapshotThumbnails_ = ui::search::CardThumbnails::Take(setIds, lang);
}

engine::Routine FilterManager::QueryPeek() {
    engine::Ref<FilterManager> self(this);
    // Empty until the first pass, so the first count runs whatever the controls say.
    std::optional<std::string> lastExpression;
    bool lastOwnedOnly = ownedOnlyToggle && ownedOnlyToggle->isOn();
    std::set<std::string> lastSelection;
    co_await engine::Seconds{kQueryPeekInterval};
    for (;;) {
        // The component can go away during a wait, so self is tested after each one before a
        // member is touched.
        if (!self) co_return;
        const std::string expression = BuildFullQuery();
        const bool ownedOnly = ownedOnlyToggle && ownedOnlyToggle->isOn();
        std::set<std::string> selection = SelectedSets();
        // The query is repeated only when the expression, the owned toggle or the choice of sets
        // differs from the last counted state.
        if (lastExpression && *lastExpression == expression && lastOwnedOnly == ownedOnly &&
            lastSelection == selection) {
            co_await engine::Seconds{kQueryPeekInterval};
            continue;
        }
        lastExpression = expression;
        lastOwnedOnly = ownedOnly;
        lastSelection = std::move(selection);

        // A task that an earlier routine left running finishes first: never two at once.
        while (self && peekTask_ && !peekTask_->IsDone()) co_await engine::EndOfFrame{};
        if (!self) co_return;
        // With sets X and Y chosen out of X, Y and Z, two entries go to the task; with none
        // chosen, all three do.
        std::vector<catalogue::CardDatabase::RawTableAndSetID> tables;
        for (const auto& entry : queryPeekTables)
            if (lastSelection.empty() || lastSelection.count(entry.setID)) tables.push_back(entry);
        // The task captures copies and not this component, so it can finish even if the component
        // is destroyed meanwhile.
        peekTask_ = engine::RunOnWorker([expression, tables = std::move(tables), owners = snapshotOwners_,
                                         thumbnails = snapshotThumbnails_] {
            catalogue::DataRowWrapperList rows = catalogue::CardDatabase::QueryAllAsync(expression, tables);
            if (thumbnails) thumbnails->KeepCardsWithThumbnails(rows);
            return rows;
        });
        ++tasksStarted_;
        // The local share keeps the task, and the result referred to below, alive whatever happens
        // to peekTask_.
        const std::shared_ptr<PeekTask> task = peekTask_;
        while (!task->IsDone()) {
            co_await engine::EndOfFrame{};
            if (!self) co_return;
        }
        // After a failure the earlier count stays on screen. The state is already recorded as
        // counted, so the next try comes when a control changes.
        if (task->failed()) {
            engine::Debug::LogError("The live count failed: " + task->error());
        } else {
            const catalogue::DataRowWrapperList& result = task->result();
            // Marked here and not in the task, and before CountRows, which reads the owned state.
            if (auto* owned = catalogue::PlayerCardsOwned::instance()) owned->MarkCardsAsOwned(result);
            if (queryPeekResultText)
                queryPeekResultText->SetTextByIDFormat(kCardsFoundKey, {CountRows(result, ownedOnly)});
        }
        // Cleared only while it is still this pass's task, so a task stored there since is left
        // alone.
        if (peekTask_ == task) peekTask_.reset();
        co_await engine::Seconds{kQueryPeekInterval};
    }
}
