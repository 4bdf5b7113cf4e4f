// SPDX-License-Identifier: MIT
#include <set>

#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/CardTally.h"
#include "ui/browse/GoalProgressBar.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/browse/SetViewManager.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/PlayerPrefsManager.h"

namespace browse_test {
namespace {

// Every figure counts distinct card numbers per set id, on the owned side and the total alike: in the
// sample each set has 28 rows for 27 numbers ("25" and "25a"), and the set with an alternate id adds
// 6 rows of its own.
class CountingRuleTest : public BrowseTest {
  protected:
    void SetUp() override {
        StartCatalogue();
        BuildBrowse();
        Settle();
        // With youngster mode on, a set opens on the goal choice; off, Open leads straight to the
        // grid and its bar.
        PlayerPrefsManager::instance()->SetYoungsterMode(0);
    }
    // The first set in order. The tests count on it having 28 rows and no alternate id.
    std::string Plain() const { return database->GetAllSetInfosInOrder().front()->setId; }
    // Gives an empty id when no set has an alternate one.
    std::string WithAlternate() const {
        for (const auto& info : database->GetAllSetInfosInOrder())
            if (!info->setAlternateIds.empty()) return info->setId;
        return {};
    }
    // Loads the thumbnails of every release of the set and the first package of each alternate id
    // before opening it, so the grid's cells have their pictures at hand.
    void Open(const std::string& setId) {
        for (int i = 0; i <= database->GetMostRecentSetIndexForSet(setId); ++i)
            ASSERT_TRUE(
                Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(setId, i, "en"))));
        auto info = database->GetSetInfo(setId);
        for (const auto& alternate : info->setAlternateIds)
            ASSERT_TRUE(Run(
                bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(alternate, 0, "en"))));
        view->OpenSubMenu(info);
        view->ExecuteQueryIfYoungsterEnabled();
        Settle();
    }
    // Owns the numbers 1 to upTo, both included. Ownership goes by number, so 27 calls cover 28
    // rows.
    void OwnAll(const std::string& setId, int upTo) {
        for (int n = 1; n <= upTo; ++n) owned->AcquireCard(setId, n);
    }
    // A button that is not there also reads as no frame, so a false result proves little alone;
    // the tests follow it with a true one for the same set.
    bool FrameShown(const std::string& setId) {
        auto* button = engine::GameObject::Find("Set_" + setId);
        return button && button->GetComponent<SetButtonParts>()->completeFrame->activeSelf();
    }
    GoalProgressBar& Bar() { return *view->goalDisplay; }
    // Finds a row by its printed number, which tells "25" from "25a" where the card number does
    // not. Gives null for an unknown one, and callers dereference the result, so ask only for
    // cards of the sample.
    std::shared_ptr<catalogue::DataRowWrapper> Card(const std::string& setId, const std::string& printed) {
        for (const auto& row : *database->QuerySet(setId, ""))
            if (row->CardId() == setId + "_" + printed) return row;
        return nullptr;
    }
};

TEST_F(CountingRuleTest, OwningEveryNumberCompletesASetWithAnAlternateArtCard) {
    const auto rows = database->QuerySet(Plain(), "");
    ASSERT_EQ(rows->size(), 28u);
    owned->MarkCardsAsOwned(*rows);
    // 28 rows give 27, because "25" and "25a" share one number.
    EXPECT_EQ(ui::browse::TallyRows(rows.get()).total, 27);
    OwnAll(Plain(), 26);
    // The frames are looked at only after the buttons are filled again and settled, so they
    // reflect the cards just acquired.
    MenuManager::instance()->RepopulateSetButtons();
    Settle();
    EXPECT_FALSE(FrameShown(Plain())) << "26 of 27";
    owned->AcquireCard(Plain(), 27);
    MenuManager::instance()->RepopulateSetButtons();
    Settle();
    EXPECT_TRUE(FrameShown(Plain())) << "27 numbers own all 28 rows";
    int ownedCount = 0;
    int totalCount = 0;
    // Static, and called with no set view open: it works out both counts from the goal and the set
    // id and returns them through the last two arguments.
    GoalProgressBar::GetObjectiveProgress(*goals->GetGoal("ui_goal_complete_set"), Plain(), ownedCount,
                                          totalCount);
    EXPECT_EQ(ownedCount, 27);
    EXPECT_EQ(totalCount, 27);
}

TEST_F(CountingRuleTest, AnAlternateIdCountsItsOwnNumbersBesideTheSets) {
    const std::string set = WithAlternate();
    const std::string alternate = database->GetSetInfo(set)->setAlternateIds.front();
    ASSERT_EQ(database->QuerySet(set, "")->size(), 28u + 6u);
    // Owns all 28 rows under the set's own id, so the 6 under the alternate id are all that is
    // missing.
    OwnAll(set, 27);
    MenuManager::instance()->RepopulateSetButtons();
    Settle();
    EXPECT_FALSE(FrameShown(set)) << "the alternate id's 6 are not owned yet";
    // The same numbers owned under the alternate id are other cards.
    OwnAll(alternate, 6);
    MenuManager::instance()->RepopulateSetButtons();
    Settle();
    EXPECT_TRUE(FrameShown(set));
    int ownedCount = 0;
    int totalCount = 0;
    GoalProgressBar::GetObjectiveProgress(*goals->GetGoal("ui_goal_complete_set"), set, ownedCount,
                                          totalCount);
    // 27 numbers of the set plus 6 of the alternate id make 33, one less than the 34 rows.
    EXPECT_EQ(totalCount, 33);
    EXPECT_EQ(ownedCount, 33);
    // The set view's bar says the same, alternate-id rows marked fresh.
    Open(set);
    EXPECT_EQ(Bar().goal_progress, 33);
    EXPECT_EQ(Bar().goal_total, 33);
    // Goes through all 34 rows, so "25a" and the alternate id's cards must be marked as well.
    for (const auto& row : *database->QuerySet(set, "")) EXPECT_TRUE(row->owned()) << row->CardId();
}

TEST_F(CountingRuleTest, AGridToggleMovesTheBarByExactlyOneAndBlocksInputUntilItHasMoved) {
    Open(Plain());
    ASSERT_EQ(Bar().goal_total, 27);
    Tap("CellOwned_" + Plain() + "_1");
    EXPECT_TRUE(Shown("InputBlocker"));
    Settle();
    EXPECT_TRUE(Shown("InputBlocker")) << "the bar takes two seconds";
    // Settling has used up part of the two seconds; with 1.5 more the move is over and input is
    // free again.
    runtime.StepSeconds(1.5);
    EXPECT_FALSE(Shown("InputBlocker"));
    EXPECT_EQ(Bar().goal_progress, 1);
    EXPECT_EQ(Bar().temp_goal_progress, 1);
    EXPECT_TRUE(owned->IsCardOwned(Plain(), 1));
    // 25 and 25a are one card: owning one owns the other, and the bar does not move twice.
    view->UpdateCurrGoalProgress(true, *Card(Plain(), "25"));
    // 2.5 seconds outlast the two-second move, so the next step starts from a bar at rest.
    runtime.StepSeconds(2.5);
    view->UpdateCurrGoalProgress(true, *Card(Plain(), "25a"));
    runtime.StepSeconds(2.5);
    EXPECT_EQ(Bar().goal_progress, 2);
    // A card the bar did not count (another set's) leaves it alone and raises no blocker.
    const std::string other = database->GetAllSetInfosInOrder()[1]->setId;
    // Card 1 of this set is already counted, so this also shows that a card is matched by set id
    // and number together.
    view->UpdateCurrGoalProgress(true, *Card(other, "1"));
    EXPECT_FALSE(Shown("InputBlocker"));
    runtime.StepSeconds(2.5);
    EXPECT_EQ(Bar().goal_progress, 2);
    // Taking a card back moves it down by one.
    Tap("CellOwned_" + Plain() + "_1");
    runtime.StepSeconds(2.5);
    EXPECT_EQ(Bar().goal_progress, 1);
    EXPECT_FALSE(owned->IsCardOwned(Plain(), 1));
}

TEST_F(CountingRuleTest, AFilteredBarMovesOnlyForTheCardsItsQueryCounted) {
    Open(Plain());
    Tap("QuickTrainers");
    runtime.StepSeconds(2.5);
    // Runs the view's own last query again, so the expected total comes from the same rows the bar
    // was filled from.
    const auto trainers = database->QuerySet(Plain(), view->previousQuery);
    ASSERT_TRUE(trainers && !trainers->empty());
    const auto counted = ui::browse::TallyRows(trainers.get());
    EXPECT_EQ(Bar().goal_total, counted.total);
    std::shared_ptr<catalogue::DataRowWrapper> outside;
    // Any row outside the tally will do; the loop keeps the last one it meets.
    for (const auto& row : *database->QuerySet(Plain(), ""))
        if (!counted.Counts(row->GetSetId(), row->CardNumber())) outside = row;
    ASSERT_TRUE(outside);
    view->UpdateCurrGoalProgress(true, *outside);
    runtime.StepSeconds(2.5);
    EXPECT_EQ(Bar().goal_progress, 0) << "as the full card viewer reports a card the grid does not show";
    // The same call with a card of the query moves the bar, so the 0 before it comes from the
    // filter and not from a bar that is stuck.
    view->UpdateCurrGoalProgress(true, *trainers->front());
    runtime.StepSeconds(2.5);
    EXPECT_EQ(Bar().goal_progress, 1);
}

TEST_F(CountingRuleTest, TheInputBlockerComesDownWhenTheViewLeavesMidMove) {
    Open(Plain());
    Tap("CellOwned_" + Plain() + "_2");
    // Makes sure the move is under way, or leaving the view would prove nothing about the blocker.
    EXPECT_TRUE(Shown("InputBlocker"));
    // Back to the browse tab before the bar has finished.
    MenuManager::instance()->MenuBack();
    Settle();
    EXPECT_FALSE(Shown("InputBlocker"));
    EXPECT_EQ(Bar().goal_progress, 1) << "the move still lands";
    // Confirms that the browse tab is back, so the view really was left during the move.
    EXPECT_TRUE(Shown("TabBrowse"));
}

}  // namespace
}  // namespace browse_test
