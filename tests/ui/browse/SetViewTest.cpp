// SPDX-License-Identifier: MIT
#include <algorithm>
#include <set>

#include "engine/log/LogCapture.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/GoalButtonActions.h"
#include "ui/browse/SetViewButtonActions.h"
#include "ui/browse/SetViewManager.h"
#include "ui/search/FilterButton.h"
#include "ui/shell/PlayerPrefsManager.h"

namespace browse_test {
namespace {

// The set view on the sample catalogue served from a folder, its sets' thumbnails loaded as a tap would.
class SetViewTest : public BrowseTest {
  protected:
    void SetUp() override {
        StartCatalogue();
        BuildBrowse();
        Settle();
    }
    void LoadThumbnails(const std::string& setId) {
        // The most recent index is itself a release, hence the inclusive bound: a set whose index
        // is 1 loads packages 0 and 1.
        for (int i = 0; i <= database->GetMostRecentSetIndexForSet(setId); ++i)
            ASSERT_TRUE(
                Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(setId, i, "en"))));
        // An unknown set has no info and is skipped. For alternate ids just release 0 is loaded.
        if (auto info = database->GetSetInfo(setId))
            for (const auto& alternate : info->setAlternateIds)
                ASSERT_TRUE(Run(bundles->LoadAssetBundle(
                    catalogue::CardDatabase::ThumbnailPackageName(alternate, 0, "en"))));
    }
    void Youngster(bool on) { PlayerPrefsManager::instance()->SetYoungsterMode(on ? 1 : 0); }
    // As a set button does once the set's thumbnails are there.
    void Open(const std::string& setId) {
        auto info = database->GetSetInfo(setId);
        ASSERT_TRUE(info);
        // The view is given its set before the query step runs. Youngster mode has to be chosen
        // before this helper is called, because it decides whether the view opens on the goal
        // choice or on the cards.
        view->OpenSubMenu(info);
        view->ExecuteQueryIfYoungsterEnabled();
        Settle();
    }
    std::vector<std::string> SetListIds() const {
        std::vector<std::string> ids;
        for (const auto& info : view->setList) ids.push_back(info->setId);
        return ids;
    }
    GoalProgressBar& Bar() { return *view->goalDisplay; }
    // Declaring this name hides the inherited Shown that takes an object's name, which is why the
    // tests write ShellTest::Shown for that one.
    std::size_t Shown() const { return view->GetScrollerController()->shownCards().size(); }
    static std::string Text(const std::string& object) { return TextOf(&Find(object)); }
    std::vector<std::string> ShownSetIds(const std::vector<std::string>& candidates) {
        std::vector<std::string> out;
        for (const auto& info : database->GetAllSetInfosInOrder())
            if (std::find(candidates.begin(), candidates.end(), info->setId) != candidates.end())
                out.push_back(info->setId);
        return out;
    }
    // The first set in catalogue order. The figures of 28 cards and 27 goal numbers in these tests
    // belong to this set, so a change to the sample's order or cards affects them.
    const std::string& Plain() const { return database->GetAllSetInfosInOrder().front()->setId; }
};

TEST_F(SetViewTest, YoungsterModeOpensOnTheGoalChoiceAndAGoalLeadsToItsCards) {
    LoadThumbnails(Plain());
    Youngster(true);
    Open(Plain());
    EXPECT_TRUE(ShellTest::Shown("SetGoalsScreen"));
    EXPECT_FALSE(ShellTest::Shown("SetViewScreen"));
    EXPECT_EQ(Title(), "Choose a goal");
    EXPECT_TRUE(view->previousQuery.empty()) << "no query runs before a goal is picked";
    // The goal choice shows each goal's figures in the set: 27 card numbers, 25 and 25a counting once.
    auto* complete = Find("Goal_ui_goal_complete_set").GetComponent<GoalProgressBar>();
    EXPECT_EQ(complete->goal_total, 27);
    EXPECT_EQ(complete->goal_progress, 0);
    Tap("Goal_ui_goal_complete_set");
    Settle();
    EXPECT_TRUE(ShellTest::Shown("SetViewScreen"));
    EXPECT_EQ(Title(), "Set " + Plain());
    EXPECT_EQ(view->GetCurGoal()->goalName, "ui_goal_complete_set");
    // One more than the goal's total, because 25 and 25a are two cards in the grid but one number
    // for the goal.
    EXPECT_EQ(Shown(), 28u);
    // The bar may still be animating. Its stored progress changes when an animation ends, so more
    // time passes before the figures are read.
    Settle();
    Settle();
    EXPECT_EQ(Bar().goal_total, 27);
    EXPECT_EQ(Text("Progress"), "0<size=30>/27</size>");
    // Back returns to the goal choice.
    Tap("Back");
    Settle();
    EXPECT_TRUE(ShellTest::Shown("SetGoalsScreen"));
}

TEST_F(SetViewTest, WithoutYoungsterModeItOpensOnTheWholeSetUnderTheDefaultGoal) {
    LoadThumbnails(Plain());
    Youngster(false);
    Open(Plain());
    EXPECT_TRUE(ShellTest::Shown("SetViewScreen"));
    EXPECT_EQ(Title(), "Set " + Plain());
    // No goal was picked here, so the view has to supply this one itself.
    EXPECT_EQ(view->GetCurGoal()->goalName, "ui_goal_complete_set");
    EXPECT_EQ(Shown(), 28u);
    EXPECT_EQ(Bar().goal_total, 27);
    EXPECT_EQ(TextOf(Bar().goalText->GetComponent<engine::Text>() ? &Bar().goalText->gameObject() : nullptr),
              "Complete the set");
    EXPECT_FALSE(ShellTest::Shown("SetPrevious")) << "one set downloaded: the pager rests";
}

TEST_F(SetViewTest, ThePagerRunsThroughTheDownloadedSetsInReverseAndWraps) {
    std::vector<std::string> ids;
    for (const auto& info : database->GetAllSetInfosInOrder()) ids.push_back(info->setId);
    ASSERT_GE(ids.size(), 3u);
    // Just these three sets get their thumbnails, and the pager must list them and leave out the
    // rest of the catalogue.
    const std::vector<std::string> three(ids.begin(), ids.begin() + 3);
    for (const auto& id : three) LoadThumbnails(id);
    Youngster(false);
    Open(three[1]);
    // The list runs against catalogue order, so the opened set three[1] sits at index 1 and a step
    // of +1 leads to the earlier set three[0].
    EXPECT_EQ(SetListIds(), (std::vector<std::string>{three[2], three[1], three[0]}));
    EXPECT_EQ(view->currentSetIndex, 1);
    EXPECT_TRUE(ShellTest::Shown("SetPrevious"));
    view->SelectNewSet(1);
    Settle();
    EXPECT_EQ(view->GetCurrentSetId(), three[0]);
    EXPECT_EQ(Title(), "Set " + three[0]);
    // From index 2, the last of three, +1 wraps to index 0, which holds three[2]. The step of -1
    // that follows goes from index 0 back to 2.
    view->SelectNewSet(1);
    Settle();
    EXPECT_EQ(view->GetCurrentSetId(), three[2]) << "wraps past the end";
    view->SelectNewSet(-1);
    Settle();
    EXPECT_EQ(view->GetCurrentSetId(), three[0]) << "and back past the start";
    // A swipe across the header moves to the next set, the arrows to either.
    Drag({1000, 1600}, {200, 1600}, 0.5f);
    Settle();
    // Dragging from right to left acts as +1, so the pager wraps once more from index 2 to 0. The
    // previous arrow then acts as -1.
    EXPECT_EQ(view->GetCurrentSetId(), three[2]);
    Tap("SetPrevious");
    Settle();
    EXPECT_EQ(view->GetCurrentSetId(), three[0]);
    // The grid shows the new set with the goal kept.
    EXPECT_EQ(view->GetScrollerController()->shownCards().front()->GetSetId(), three[0]);
}

TEST_F(SetViewTest, ASetOpenedOnAPartialLoadJoinsThePagerAtItsPlace) {
    std::vector<std::string> ids;
    for (const auto& info : database->GetAllSetInfosInOrder()) ids.push_back(info->setId);
    LoadThumbnails(ids[0]);
    LoadThumbnails(ids[2]);
    Youngster(false);
    // This set's own packages were not loaded. The view must still add it to the pager, between
    // its catalogue neighbours and not at an end.
    Open(ids[1]);
    EXPECT_EQ(SetListIds(), (std::vector<std::string>{ids[2], ids[1], ids[0]}));
    EXPECT_EQ(view->currentSetIndex, 1);
    // From index 1 to 2, which shows that the added set takes part in paging like the others.
    view->SelectNewSet(1);
    Settle();
    EXPECT_EQ(view->GetCurrentSetId(), ids[0]);
}

TEST_F(SetViewTest, QuickFiltersFindTheirCardsAndHideWhenTheSetHasNone) {
    for (const auto& info : database->GetAllSetInfosInOrder()) LoadThumbnails(info->setId);
    Youngster(false);
    for (const auto& info : database->GetAllSetInfosInOrder()) {
        SCOPED_TRACE(info->setId);
        Open(info->setId);
        for (const auto& button : view->filterButtons) {
            const std::string query = button->GetComponent<FilterButton>()->GetQuery();
            const auto rows = database->QuerySet(info->setId, query);
            // A failed query without rows and a query with an empty result both count as no cards,
            // and either must hide the button.
            const bool any = rows && !rows->empty();
            EXPECT_EQ(button->state, any);
            if (any) EXPECT_TRUE(button->gameObject().activeSelf());
            if (!any) EXPECT_FALSE(button->gameObject().activeSelf()) << "its query tests the card kinds";
        }
    }
    // The loop left the last set open, so the first one is opened again for the counts below.
    Open(Plain());
    Tap("QuickTrainers");
    const auto trainers =
        database->QuerySet(Plain(), view->filterButtons[0]->GetComponent<FilterButton>()->GetQuery());
    EXPECT_EQ(Shown(), trainers->size());
    // The stored query is the button's own query wrapped in one pair of parentheses. Comparing the
    // whole string would also show the filter being added twice.
    EXPECT_EQ(view->previousQuery,
              "(" + view->filterButtons[0]->GetComponent<FilterButton>()->GetQuery() + ")");
    Tap("QuickAll");
    EXPECT_EQ(Shown(), 28u);
    EXPECT_TRUE(view->previousQuery.empty()) << "the one-shot filter counted once";
    Tap("QuickCreatures");
    EXPECT_EQ(view->previousQuery, SetViewButtonActions::kCreatureQuery);
    EXPECT_LT(Shown(), 28u);
}

TEST_F(SetViewTest, OwnedOnlyShowsOwnedCardsWhileTheBarCountsTheWholeExpression) {
    LoadThumbnails(Plain());
    owned->AcquireCard(Plain(), 1);
    owned->AcquireCard(Plain(), 2);
    Youngster(false);
    Open(Plain());
    Tap("SetOwnedOnly");
    EXPECT_EQ(Shown(), 2u);
    // Read straight after the tap, without settling: the temp_ figures already hold the new
    // values. The filter cuts the grid to 2 cards, but the bar still measures those 2 against all
    // 27 numbers.
    EXPECT_EQ(Bar().temp_goal_total, 27);
    EXPECT_EQ(Bar().temp_goal_progress, 2);
    Tap("SetOwnedOnly");
    EXPECT_EQ(Shown(), 28u);
}

TEST_F(SetViewTest, AnEmptyGridSaysWhetherTheFiltersOrTheSetLeftNothing) {
    LoadThumbnails(Plain());
    Youngster(false);
    Open(Plain());
    EXPECT_FALSE(ShellTest::Shown("NoResultsMessage"));
    // Owned only with nothing owned: the goal has cards here, the filters leave none.
    Tap("SetOwnedOnly");
    EXPECT_EQ(Shown(), 0u);
    EXPECT_TRUE(ShellTest::Shown("NoResultsMessage"));
    // This wording names the goal as well as the set, because the goal does have cards here and
    // the owned filter removed them.
    EXPECT_EQ(Text("NoResultsMessage"),
              "No cards of Complete the set in Set " + Plain() + " match the filters.");
    Tap("SetOwnedOnly");
    EXPECT_FALSE(ShellTest::Shown("NoResultsMessage"));
    // An expression that finds nothing in the set at all.
    view->ExecuteQuery(false, "[EN Type] = 'none'", false);
    view->SetNoResultsText();
    Settle();
    // A total of 0 separates this case from the one above: the expression itself matches nothing,
    // so the message blames the set and does not mention filters.
    EXPECT_EQ(Bar().temp_goal_total, 0);
    EXPECT_EQ(Text("NoResultsMessage"), "No cards to show in Set " + Plain() + ".");
}

TEST_F(SetViewTest, ABadGoalQueryOrAMissingGoalLeavesTheViewStanding) {
    LoadThumbnails(Plain());
    Youngster(false);
    Open(Plain());
    // Must exist before the bad query runs, or the failure message would be logged without being
    // captured.
    engine::LogCapture log;
    view->ExecuteQuery(false, "[No Such Column] = 1", false);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(Bar().temp_goal_total, 0);
    EXPECT_TRUE(log.ContainsSubstring("Query of set " + Plain() + " failed"));
    Find("Goals").GetComponent<engine::Button>()->onClick.Invoke();
    Settle();
    // Uses the handler of a real goal button but passes a name that no goal has, so the view is
    // left without a current goal.
    Find("Goal_ui_goal_rare_hunter")
        .GetComponent<GoalButtonActions>()
        ->SetGoalDisplay("ui_goal_no_such_goal");
    EXPECT_FALSE(view->GetCurGoal());
    // Builds the message while the current goal is null. Getting past this and the settling
    // without a crash is the check, which is why the test ends in a bare SUCCEED.
    view->SetNoResultsText();
    Settle();
    SUCCEED();
}

}  // namespace
}  // namespace browse_test
