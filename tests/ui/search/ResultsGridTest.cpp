// SPDX-License-Identifier: MIT
#include <filesystem>

#include "engine/ui/Animator.h"
#include "engine/ui/RawImage.h"
#include "tests/ui/search/SearchScreenTestSupport.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/search/CardThumbnailCellView.h"
#include "ui/search/CardViewerLink.h"
#include "ui/search/GoalBarLink.h"
#include "ui/search/ResultsGridView.h"
#include "ui/search/ScrollerController.h"
#include "ui/search/ToggleScanButtonActions.h"

namespace search_test {
namespace {

// The grid on its own, filled as the search, the set view or a goal fill it.
class ResultsGridTest : public SearchScreenTest {
  protected:
    // Makes the grid without cards. The builder runs inside BuildView, so `grid` is set on return,
    // and a test then fills it through SetupScroller.
    void Build() {
        BuildView("TestGrid", Canvas(), [this](engine::GameObject& root) {
            ui::kit::Stretch(engine::EnsureRectTransform(root));
            grid = &ui::search::BuildCardGrid(root);
        });
    }
    // A set the database gives no list for becomes an empty list, so callers need no null check.
    // The empty expression asks for all the set's cards.
    catalogue::DataRowWrapperList Cards(const std::string& set) {
        auto list = database->QuerySet(set, "");
        return list ? *list : catalogue::DataRowWrapperList{};
    }
    std::vector<CardThumbnailCellView*> Cells() const {
        return grid->gameObject().GetComponentsInChildren<CardThumbnailCellView>();
    }
    // The index a cell holds is that of its line of three cards, not of a card. Returns null when
    // no cell is bound to that line, so callers assert the result before using it.
    CardThumbnailCellView* CellShowing(size_t line) const {
        for (auto* cell : Cells())
            if (cell->dataIndex() == static_cast<int>(line)) return cell;
        return nullptr;
    }

    // Null until Build has run.
    ScrollerController* grid = nullptr;
};

TEST_F(ResultsGridTest, SevenCardsMakeLinesOfThreeThreeAndOne) {
    StartCatalogue({"ALP1"}, 7);
    Build();
    grid->SetupScroller(Cards("ALP1"), nullptr);
    runtime.StepFrames(3);
    // Three slots to a line: 7 cards make 3 + 3 + 1.
    ASSERT_EQ(grid->data.size(), 3u);
    EXPECT_EQ(grid->data[2].cardData->size(), 1u);
    for (const auto& line : grid->data) EXPECT_EQ(line.cellSize, 460);

    CardThumbnailCellView* last = CellShowing(2);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->images[0]->gameObject().activeSelf());
    EXPECT_TRUE(last->images[0]->texture()) << "the thumbnail from its package";
    // A cell view is used again for other lines, so an empty slot must clear all it may have held:
    // picture, shadow, toggle state and the toggle's card. A card left behind would tie a hidden
    // toggle to the wrong row.
    for (size_t slot : {1u, 2u}) {
        EXPECT_FALSE(last->images[slot]->gameObject().activeSelf()) << slot;
        EXPECT_FALSE(last->shadows[slot]->enabled()) << slot;
        EXPECT_FALSE(last->scanToggle[slot]->isOn()) << slot;
        EXPECT_FALSE(last->scanToggle[slot]->gameObject().activeSelf()) << slot;
        EXPECT_FALSE(last->scanToggle[slot]->GetComponent<ToggleScanButtonActions>()->card) << slot;
    }
    // The same cell view bound again to a full line shows all three.
    last->SetData(grid->data[0]);
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(last->images[slot]->gameObject().activeSelf()) << slot;
        EXPECT_TRUE(last->shadows[slot]->enabled()) << slot;
    }
}

TEST_F(ResultsGridTest, TheOmittedSetsLineShowsForSearchesThatLeftSetsOut) {
    // ALP2's thumbnails are published but not downloaded.
    StartCatalogue({"ALP1", "ALP2"}, 3);
    // Both the loaded package and its cached copy have to go; with either left, the set's
    // thumbnails could still be at hand and the set would not count as left out.
    bundles->UnloadAssetBundle("thumbs_alp2_0_en", true);
    bundles->ClearCache("thumbs_alp2_0_en");
    Build();
    struct Case {
        const char* what;
        std::optional<std::set<std::string>> expansions;
        bool infoLine;
    };
    const Case cases[] = {
        {"limited to a set without thumbnails", std::set<std::string>{"ALP2"}, true},
        {"limited to a set with them", std::set<std::string>{"ALP1"}, false},
        {"an alternate id counts with its set, not as a set left out", std::set<std::string>{"ALP1", "ALP1A"},
         false},
        {"unlimited, with a set not downloaded", std::set<std::string>{}, true},
        {"no search", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The pointer carries three meanings: null is no search at all, an empty set is a search
        // without a limit, and a filled set is a search limited to those ids.
        grid->SetupScroller(Cards("ALP1"), c.expansions ? &*c.expansions : nullptr);
        runtime.StepFrames(2);
        ASSERT_FALSE(grid->data.empty());
        // The info line is the first line and is known by having no card data. Three cards fill
        // one line, so the grid has two lines with it and one without.
        EXPECT_EQ(!grid->data[0].cardData.has_value(), c.infoLine) << c.what;
        EXPECT_EQ(grid->data.size(), c.infoLine ? 2u : 1u) << c.what;
    }
    EXPECT_FLOAT_EQ(grid->data.size() > 0 ? grid->GetCellViewSize(*grid->myScroller, 0) : 0, 460);
}

TEST_F(ResultsGridTest, AnOwnedToggleAcquiresSavesAndRetintsOnAPressOnly) {
    StartCatalogue({"ALP1"}, 3);
    owned->AcquireCard("ALP1", 3);
    auto cards = Cards("ALP1");
    // Writes the ownership into the rows before the grid binds them; the toggle of the third slot
    // takes its state from there.
    owned->MarkCardsAsOwned(cards);
    Build();
    int changes = 0;
    grid->SetupScroller(cards, nullptr);
    runtime.StepFrames(3);
    CardThumbnailCellView* cell = CellShowing(0);
    ASSERT_TRUE(cell);
    // Added after the first binding, so the count covers the second binding and the refresh below.
    // Were those to raise the event, a mere redraw would look like a press and change what is
    // owned.
    for (auto& toggle : cell->scanToggle) toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    EXPECT_TRUE(cell->scanToggle[2]->isOn()) << "bound from the owned card";
    cell->SetData(grid->data[0]);
    cell->RefreshOwnedCardsDisplay();
    EXPECT_EQ(changes, 0) << "binding and refreshing tell no listener";

    // The toggle's object is named after the card's id, which is how the tap finds it.
    const std::string name = "CellOwned_" + cards[0]->CardId();
    ASSERT_TRUE(Tap(name));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(owned->IsCardOwned("ALP1", cards[0]->CardNumber()));
    // The test's list and the grid share the row objects, so the press shows in the list without a
    // new query.
    EXPECT_EQ(cards[0]->OwnedQuantity(), 1);
    EXPECT_FALSE(owned->HasUnsavedChanges()) << "saved at once";
    EXPECT_TRUE(std::filesystem::exists(owned->SaveFilePath()));
    EXPECT_EQ(cell->images[0]->color(), cell->ownedColor);
    EXPECT_EQ(cell->scanToggle[0]
                  ->GetComponent<ToggleScanButtonActions>()
                  ->tabTxt->gameObject()
                  .GetComponent<engine::Text>()
                  ->text(),
              "Owned");

    // The same toggle gives the card up again, and the picture goes back to the unowned tint.
    ASSERT_TRUE(Tap(name));
    EXPECT_FALSE(owned->IsCardOwned("ALP1", cards[0]->CardNumber()));
    EXPECT_EQ(cell->images[0]->color(), cell->unownedColor);
}

// A goal bar that draws nothing: it keeps the moves it is told of and lets the test set whether it
// is shown and what its total is.
class RecordingGoalBar : public engine::Component, public GoalBarLink {
  public:
    bool IsGoalBarShown() const override { return shown; }
    // Notes the direction alone, true for a card acquired and false for one given up.
    void UpdateCurrGoalProgress(bool acquired, const catalogue::DataRowWrapper&) override {
        moves.push_back(acquired);
    }
    int GoalTotal() const override { return total; }
    bool shown = true;
    int total = 0;
    std::vector<bool> moves;
};

TEST_F(ResultsGridTest, TheGoalBarMovesWithTheToggleAndChoosesTheEmptyText) {
    StartCatalogue({"ALP1"}, 3);
    Build();
    auto& bar = engine::GameObject::Create("GoalBar")->AddComponent<RecordingGoalBar>();
    // Passed twice because the object is both the component and the link. Its destruction at the
    // end of the test must clear the registration.
    GoalBarLink::Register(bar, bar);
    grid->SetupScroller(Cards("ALP1"), nullptr);
    runtime.StepFrames(3);
    // This query makes a fresh list, which is enough here since just the card's id is read from
    // it.
    const std::string name = "CellOwned_" + Cards("ALP1")[1]->CardId();
    ASSERT_TRUE(Tap(name));
    ASSERT_TRUE(Tap(name));
    EXPECT_EQ(bar.moves, (std::vector<bool>{true, false}));

    grid->SetupScroller({}, nullptr);
    auto text = [&] { return grid->NoResultsMessage->GetComponent<engine::Text>()->text(); };
    bar.total = 5;
    // With a total above 0 the text names both: the series fills {0} and the set {1} of the filter
    // text. With a total of 0 below, the shorter text names the set alone, although the series key
    // is still passed.
    grid->SetNoResultsText("ui_set_alp1", "ui_series_alp");
    EXPECT_TRUE(grid->NoResultsMessage->activeSelf());
    EXPECT_EQ(text(), "No Series ALP cards in Set ALP1");
    bar.total = 0;
    grid->SetNoResultsText("ui_set_alp1", "ui_series_alp");
    EXPECT_EQ(text(), "No cards in Set ALP1");
    engine::Destroy(&bar.gameObject());
    // The link is read after a step, once the destruction has been carried out; a registration
    // left standing would point at a dead bar.
    runtime.Step();
    EXPECT_FALSE(GoalBarLink::Current());
}

TEST_F(ResultsGridTest, CardsRevealOneAfterAnother) {
    StartCatalogue({"ALP1"}, 12);
    Build();
    grid->SetupScroller(Cards("ALP1"), nullptr);
    runtime.Step();
    std::vector<engine::Animator*> animators;
    for (auto* cell : Cells())
        for (auto* a : cell->gameObject().GetComponentsInChildren<engine::Animator>()) animators.push_back(a);
    // All twelve cards need a live cell here: four lines of 460 take 1840 of the screen's 1920
    // units. With fewer animators the count below could never reach 12.
    ASSERT_EQ(animators.size(), 12u);
    // Counts afresh at each call; a card is revealed once its animator's "Active" flag is set.
    auto shown = [&] {
        return std::count_if(animators.begin(), animators.end(),
                             [](auto* a) { return a->GetBool("Active"); });
    };
    runtime.Step();
    EXPECT_LT(shown(), 12);
    // About two frames at 30 a second: enough for some cards to appear, too few for all twelve.
    runtime.StepSeconds(0.06);
    EXPECT_GT(shown(), 0);
    EXPECT_LT(shown(), 12);
    // One a frame at most: 0.4 s at 30 frames a second.
    runtime.StepSeconds(0.4);
    EXPECT_EQ(shown(), 12);
}

}  // namespace
}  // namespace search_test
