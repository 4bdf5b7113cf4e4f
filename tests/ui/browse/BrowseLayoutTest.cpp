// SPDX-License-Identifier: MIT
#include "tests/support/ViewTestSupport.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/SetViewManager.h"
#include "ui/shell/PlayerPrefsManager.h"

namespace browse_test {
namespace {

// The browse screens at a phone's full size and at the window's default size.
class BrowseLayoutTest : public BrowseTest, public ::testing::WithParamInterface<view_test::WindowSize> {
  protected:
    // The size is set before anything is built, so the screens are laid out for it from the start.
    void SetUp() override {
        SetScreen(GetParam().width, GetParam().height);
        StartCatalogue();
        BuildBrowse();
        Settle();
    }
    void ExpectLaidOut(const std::string& under) {
        SCOPED_TRACE(under);
        view_test::ExpectButtonsLaidOut(Find(under), GetParam());
    }
    // Loads one package per release index, the last one included: a most recent index of 1 means
    // two packages.
    void LoadThumbnails(const std::string& setId) {
        for (int i = 0; i <= database->GetMostRecentSetIndexForSet(setId); ++i)
            ASSERT_TRUE(
                Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(setId, i, "en"))));
    }
};

TEST_P(BrowseLayoutTest, EveryButtonOfTheListTheSetViewAndTheGoalsIsOnScreenAndClearOfTheOthers) {
    const auto sets = database->GetAllSetInfosInOrder();
    ASSERT_GE(sets.size(), 2u);
    // The series is tapped first, so the list is checked with that series' buttons in play.
    Tap("Series_" + database->GetSeriesIdFromSetId(sets[0]->setId));
    Settle();
    ExpectLaidOut("SeriesList");

    // Two sets here, so the pager shows its arrows; youngster mode opens on the goal choice.
    LoadThumbnails(sets[0]->setId);
    LoadThumbnails(sets[1]->setId);
    PlayerPrefsManager::instance()->SetYoungsterMode(1);
    view->OpenSubMenu(sets[0]);
    Settle();
    ExpectLaidOut("GoalChoice");
    Tap("Goal_ui_goal_complete_set");
    Settle();
    // Without its arrows the pager would have little to check and could pass for the wrong reason.
    ASSERT_TRUE(Shown("SetPrevious"));
    ExpectLaidOut("SetPager");
    ExpectLaidOut("GoalRow");
    ExpectLaidOut("FilterRow");
    // The goals overlay comes last, since it opens over the set view whose rows were checked just
    // before.
    Tap("Goals");
    Settle();
    ExpectLaidOut("GoalsPanel");
}

// Runs the whole walk once per window size, with the size in the test's name.
INSTANTIATE_TEST_SUITE_P(Windows, BrowseLayoutTest, view_test::PhoneAndWindowSizes(), view_test::SizeName);

}  // namespace
}  // namespace browse_test
