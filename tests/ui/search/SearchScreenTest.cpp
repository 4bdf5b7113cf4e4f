// SPDX-License-Identifier: MIT
#include "tests/ui/search/SearchScreenTestSupport.h"

#include "engine/ui/ScriptedInput.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/search/CardThumbnailCellView.h"
#include "ui/search/FilterManager.h"
#include "ui/search/PopulateSetToggles.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/SearchScreenView.h"
#include "ui/shell/DebugManager.h"
#include "ui/widgets/ExpandableTab.h"

namespace search_test {
namespace {

// Runs the search screen and its results together against a small catalogue. Tests start the
// catalogue first, then call Build, then drive the controls by object name and read the outcome
// from the labels, the grid or the manager. The taps go through the event system, so a control
// must be on screen to be reached.
class SearchTest : public SearchScreenTest {
  protected:
    // The search screen and the results screen side by side, linked as the content scene links them.
    void Build() {
        engine::GameObject& canvas = Canvas();
        BuildView("TestSearch", canvas, [this](engine::GameObject& root) {
            engine::RectTransform& rect = engine::EnsureRectTransform(root);
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetSizeDelta({0, 0});
            manager = &ui::search::BuildSearchScreen(root);
            results = &ui::kit::Stretched("Results", &root).gameObject();
            // Switched off before its parts are built, so the results stay hidden until a test
            // turns them on, as they would behind the search screen.
            results->SetActive(false);
            const auto parts = ui::search::BuildResultsScreen(*results);
            // These links reach into the hidden results screen: a search fills the grid and the
            // count text whether or not the screen is on.
            manager->scrollerController = parts.grid;
            manager->resultCountText = parts.countText;
        });
    }
    // Looks for the text among inactive children too. The bracketed fallback matches no expected
    // text and tells in the failure message which object was missing.
    static std::string TextOf(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text() : "(no " + name + ")";
    }
    // Steps until the live count shows the text, as long as a user would wait for it.
    ::testing::AssertionResult LiveCountReads(const std::string& expected) {
        // The count arrives some frames after a change, so the label is polled rather than read
        // once. On failure the message gives what it read last.
        if (runtime.StepUntil([&] { return TextOf("LiveCount") == expected; }, 120))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the live count reads '" << TextOf("LiveCount") << "'";
    }
    // Brings the bottom of the filters into view.
    void ScrollToSets() {
        // A vertical position of 0 is the bottom end of the scrolled content.
        engine::GameObject::Find("Filters")
            ->GetComponent<engine::ScrollRect>()
            ->SetVerticalNormalizedPosition(0);
        runtime.StepFrames(2);
    }
    // Opens the set selection and a series' dropdown, as a user scrolls down to them and taps.
    ::testing::AssertionResult OpenSeries(const std::string& series) {
        for (const std::string name : {std::string("SearchSection_Sets"), "SeriesFilter_" + series}) {
            // Scrolled anew before each tap, because opening the set selection makes the content
            // taller and moves the dropdown that is tapped next.
            ScrollToSets();
            // A failed tap is passed on as it is, so the test reports which control could not be
            // reached.
            if (auto tapped = Tap(name); !tapped) return tapped;
            // Gives the opening time to finish before the next position is used.
            runtime.StepSeconds(0.5);
        }
        return ::testing::AssertionSuccess();
    }
    // Counts matching rows whether or not they have a thumbnail. A caller comparing it with the
    // live count must take away the rows without one.
    int ExpectedCount(const std::string& query) {
        return static_cast<int>(database->QueryAll({}, query).size());
    }

    // Both are set by Build and null before it.
    FilterManager* manager = nullptr;
    engine::GameObject* results = nullptr;
};

TEST_F(SearchTest, TheLiveCountFollowsTheControlsAndCountsOnlyCardsWithThumbnails) {
    // ALP2's sixth card has no thumbnail: it is in no count.
    StartCatalogue({"ALP1", "ALP2"}, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}});
    Build();
    EXPECT_TRUE(LiveCountReads("11 cards found"));

    ASSERT_TRUE(Tap("Filter_Basic"));
    // The query counts ALP2's sixth card if it matches the filter, while the screen never does.
    // One is therefore taken off exactly when that card is among the matches.
    const int basics =
        ExpectedCount("[EN Format] LIKE '%0%'") -
        (database->QuerySet("ALP2", "[EN Format] LIKE '%0%' AND [EN Card #] = '6'")->empty() ? 0 : 1);
    EXPECT_TRUE(LiveCountReads(std::to_string(basics) + " cards found"));
    ASSERT_TRUE(Tap("Filter_Basic"));
    EXPECT_TRUE(LiveCountReads("11 cards found"));

    // The owned-only switch with the same expression counts again, the owned rows only.
    owned->AcquireCard("ALP1", 2);
    owned->AcquireCard("ALP2", 6);  // owned, but without a thumbnail
    // Two cards are owned but one has no thumbnail, which leaves 1.
    ASSERT_TRUE(Tap("SearchOwnedOnly"));
    EXPECT_TRUE(LiveCountReads("1 cards found"));
}

TEST_F(SearchTest, ADisableAndEnableCycleLeavesOneCountRunning) {
    StartCatalogue({"ALP1"}, 6);
    Build();
    ASSERT_TRUE(LiveCountReads("6 cards found"));
    // The counter runs from the manager's start and does not go back, so the figures below add up:
    // 1 at the start, 2 and 3 after the two cycles, 4 after the tap.
    EXPECT_EQ(manager->queryPeekTasksStarted(), 1);
    runtime.StepSeconds(1);
    EXPECT_EQ(manager->queryPeekTasksStarted(), 1) << "nothing changed: nothing counted";

    // The component alone, then its object: each enable counts once, as it starts against nothing.
    manager->SetEnabled(false);
    // The step between off and on lets the disable take hold by itself, so this is a real cycle
    // and not two calls within one frame.
    runtime.Step();
    manager->SetEnabled(true);
    runtime.StepSeconds(0.5);
    EXPECT_EQ(manager->queryPeekTasksStarted(), 2);
    manager->gameObject().SetActive(false);
    runtime.Step();
    manager->gameObject().SetActive(true);
    runtime.StepSeconds(0.5);
    EXPECT_EQ(manager->queryPeekTasksStarted(), 3);

    // One change, one task: no second routine polls beside the first.
    ASSERT_TRUE(Tap("Filter_Stage1"));
    runtime.StepSeconds(0.5);
    EXPECT_EQ(manager->queryPeekTasksStarted(), 4);
}

TEST_F(SearchTest, AChangeUndoneWithinOnePollCountsNothing) {
    StartCatalogue({"ALP1"}, 6);
    Build();
    ASSERT_TRUE(LiveCountReads("6 cards found"));
    const int before = manager->queryPeekTasksStarted();
    // The toggle is set directly since two taps would spread over several frames, and a poll could
    // fall between them and see the change.
    auto* toggle = engine::GameObject::Find("Filter_Basic")->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    // Long enough for polls to run: the count must stay put because the query is the same again,
    // not because nobody looked.
    runtime.StepSeconds(0.5);
    EXPECT_EQ(manager->queryPeekTasksStarted(), before);
}

TEST_F(SearchTest, SearchFillsTheGridWithTheCountedCards) {
    StartCatalogue({"ALP1", "ALP2"}, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}});
    Build();
    ASSERT_TRUE(LiveCountReads("11 cards found"));
    ASSERT_TRUE(Tap("SearchGo"));
    // The grid was filled while hidden; it needs to be on, and some frames to pass, before its
    // cells can be found by name.
    results->SetActive(true);
    runtime.StepFrames(3);
    EXPECT_EQ(TextOf("ResultsCount"), "11 cards found") << "the same figure as the live count";
    ScrollerController* grid = manager->scrollerController.get();
    ASSERT_EQ(grid->shownCards().size(), 11u);
    // Eleven cards make 3 + 3 + 3 + 2. There is no info line in front, as the thumbnails of both
    // sets are loaded.
    ASSERT_EQ(grid->data.size(), 4u);
    EXPECT_TRUE(engine::GameObject::Find("Cell_ALP1_1"));
    EXPECT_TRUE(engine::GameObject::Find("Cell_ALP2_5"));
    // The card without a thumbnail is left out of the grid as it is left out of the count, or the
    // two figures would differ.
    EXPECT_FALSE(engine::GameObject::Find("Cell_ALP2_6"));
    EXPECT_FALSE(manager->noResultsErrorOn);
}

TEST_F(SearchTest, ASearchWithoutResultsOpensThePopupUntilTheNextTouch) {
    StartCatalogue({"ALP1"}, 6);
    Build();
    ASSERT_TRUE(Tap("SearchOwnedOnly"));  // nothing is owned
    ASSERT_TRUE(Tap("SearchGo"));
    runtime.StepFrames(10);
    // The popup's own object can be found at all times; it is its first child that is switched on
    // and off.
    engine::GameObject* panel = engine::GameObject::Find("NoResultsPopup")->GetChild(0);
    EXPECT_TRUE(manager->noResultsErrorOn);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(manager->scrollerController->data.empty());

    // The middle of the 1080 x 1920 screen. The touch is aimed at no button by name, since the
    // next touch anywhere is meant to close the popup.
    runtime.StartRoutine(engine::ScriptedInput::Tap({540, 960}));
    runtime.StepFrames(10);
    EXPECT_FALSE(manager->noResultsErrorOn);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SearchTest, TheSetSelectionHasADropdownPerSeriesWithAToggleAndHeightPerSet) {
    StartCatalogue({"ALP1", "ALP2", "ALP3", "ALP4"}, 3);
    Build();
    runtime.StepFrames(5);
    // The groups are static and shared by all managers, one for each series. All four sets belong
    // to ALP, hence one.
    ASSERT_EQ(FilterManager::expansionToggleGroups.size(), 1u);
    auto* dropdown = FilterManager::expansionToggleGroups[0]->gameObject().GetComponent<ExpandableTab>();
    const float h = 112, s = 16;
    // Four toggles and the three gaps between them, 180 above the first and 16 below the last: 448
    // + 48 + 180 + 16 = 692.
    EXPECT_FLOAT_EQ(dropdown->finalHeight, 4 * h + 3 * s + 180 + 16);
    for (int i = 0; i < 4; ++i) {
        auto* toggle = engine::GameObject::Find("SetFilter_ALP" + std::to_string(i + 1));
        ASSERT_TRUE(toggle) << i;
        // The toggles follow at steps of 128: -180, -308, -436, -564.
        EXPECT_FLOAT_EQ(engine::EnsureRectTransform(*toggle).anchoredPosition().y, -180 - i * (h + s));
    }
    ASSERT_TRUE(engine::GameObject::Find("SeriesFilter_ALP"));
    ASSERT_TRUE(LiveCountReads("12 cards found"));

    ASSERT_TRUE(OpenSeries("ALP"));
    ScrollToSets();
    ASSERT_TRUE(Tap("SetFilter_ALP2"));
    EXPECT_TRUE(LiveCountReads("3 cards found"));
    EXPECT_EQ(FilterManager::SelectedSets(), std::set<std::string>{"ALP2"});

    // Select-all with one on turns all off; with none on, all on.
    ScrollToSets();
    ASSERT_TRUE(Tap("SeriesFilterAll_ALP"));
    EXPECT_TRUE(FilterManager::SelectedSets().empty());
    ASSERT_TRUE(Tap("SeriesFilterAll_ALP"));
    // The live count is 12 with no set chosen as well as with all four, so the selection itself
    // has to be checked to tell them apart.
    EXPECT_EQ(FilterManager::SelectedSets().size(), 4u);
    EXPECT_TRUE(LiveCountReads("12 cards found"));
}

TEST_F(SearchTest, AnOpenedDropdownPushesTheNextOneDownAndTheSelectionGrows) {
    // Two series, so there are two groups in the order of the sets: ALP first, then BRV.
    StartCatalogue({"ALP1", "ALP2", "BRV1"}, 3);
    Build();
    runtime.StepFrames(5);
    ASSERT_TRUE(OpenSeries("ALP"));
    auto rectOf = [](const std::string& name) {
        return view_test::ScreenRect(*engine::GameObject::Find(name)->GetComponent<engine::RectTransform>());
    };
    auto* alp = FilterManager::expansionToggleGroups[0]->gameObject().GetComponent<engine::RectTransform>();
    auto* brv = FilterManager::expansionToggleGroups[1]->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect open = view_test::ScreenRect(*alp), next = view_test::ScreenRect(*brv);
    // The closed dropdown's header serves as the measure, so the check does not depend on exact
    // heights.
    EXPECT_GT(open.height, rectOf("SeriesFilter_BRV").height * 2) << "opened to hold its toggles";
    EXPECT_FALSE(view_test::Overlap(open, next)) << "the next dropdown moved down below it";
    EXPECT_TRUE(view_test::Inside(next, rectOf("SetsSection"))) << "the selection grew to hold both";
    // Shows that the toggles in the opened dropdown can really be reached, not just that the
    // rectangles are right.
    ASSERT_TRUE(Tap("SetFilter_ALP2"));
    EXPECT_TRUE(LiveCountReads("3 cards found"));
}

TEST_F(SearchTest, ResetEmptiesTheFieldAndTurnsTheTogglesOff) {
    StartCatalogue({"ALP1"}, 6);
    Build();
    // The tap gives the field the focus; the typed letters go to whatever holds it.
    ASSERT_TRUE(Tap("SearchName"));
    runtime.StartRoutine(engine::ScriptedInput::Type("Ar"));
    runtime.StepFrames(5);
    ASSERT_TRUE(Tap("Filter_Basic"));
    ASSERT_TRUE(Tap("SearchOwnedOnly"));
    // Makes sure the controls did change the query; otherwise the empty query after the reset
    // would prove nothing.
    EXPECT_NE(manager->BuildFullQuery(), "");
    ASSERT_TRUE(Tap("SearchReset"));
    EXPECT_EQ(manager->BuildFullQuery(), "");
    EXPECT_FALSE(manager->ownedOnlyToggle->isOn());
    EXPECT_TRUE(engine::GameObject::Find("SearchIn_Name")->GetComponent<engine::Toggle>()->isOn())
        << "the choice of what to search keeps one on";
}

TEST_F(SearchTest, TheDebugArchetypeSortOrdersByBaseEvolutionAndDropsCardsWithout) {
    StartCatalogue({"ALP1"}, 12);
    objects.push_back(engine::GameObject::Create("DebugManager"));
    // The switch is set before the search runs, because it decides how the results are ordered and
    // which cards are dropped.
    objects.back()->AddComponent<DebugManager>().sortResultsByArchetype = true;
    Build();
    ASSERT_TRUE(Tap("SearchGo"));
    const auto& shown = manager->scrollerController->shownCards();
    ASSERT_FALSE(shown.empty());
    int withoutLine = 0;
    // Counts the rows without a base evolution over the whole database. All twelve cards have
    // thumbnails here, so nothing else can take a card out of the results.
    for (const auto& row : database->QueryAll({}, "")) withoutLine += row->BaseEvolution().empty() ? 1 : 0;
    EXPECT_GT(withoutLine, 0) << "the sample has trainers and energies";
    // Shown and dropped cards together give the full twelve: none is lost or listed twice by the
    // sort.
    EXPECT_EQ(shown.size() + withoutLine, 12u);
    // Compares neighbours, which is enough for the whole order. Equal names are allowed, since
    // cards of one line share their base.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1]->BaseEvolution(), shown[i]->BaseEvolution());
}

}  // namespace
}  // namespace search_test
