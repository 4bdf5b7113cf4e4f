// SPDX-License-Identifier: MIT
#include <set>
#include <string>
#include <vector>

#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "engine/base/AsciiText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/SetViewManager.h"
#include "ui/cardview/CardViewTemplates.h"
#include "ui/cardview/FullCardOverlayView.h"
#include "ui/cardview/FullCardScroller.h"
#include "ui/shell/PlayerPrefsManager.h"
#include "ui/widgets/DragToSelect.h"

namespace browse_test {
namespace {

using catalogue::DataRowWrapperExtensions;

// The viewer on the content scene's overlay host, over the browse tab and its set view, on the sample
// catalogue served from a folder.
class FullCardViewerTest : public BrowseTest {
  protected:
    // The templates are registered before anything is built from them. The overlay is built before
    // the browse tab, and the scroller is borrowed from the viewer, which holds it.
    void SetUp() override {
        StartCatalogue();
        ui::cardview::RegisterTemplates(runtime.world());
        viewer = &ui::cardview::BuildFullCardOverlay(*host);
        BuildBrowse();
        Settle();
        scroller = viewer->fullCardScroller.get();
    }
    // The name under which a card's image is loaded and under which its file lies in the served
    // folder. It is lower case, so names taken from the slots are lowered before they are compared
    // with it.
    static std::string Package(const catalogue::DataRowWrapper& card) {
        return engine::AsciiLower(DataRowWrapperExtensions::GetLocalizedImageFileName(card));
    }
    // The first n rows of the first set. Nothing checks n against the number of rows, so it must
    // not be larger than the set.
    catalogue::DataRowWrapperList FirstCards(std::size_t n) {
        const auto rows = database->QuerySet(Plain(), "");
        return catalogue::DataRowWrapperList(rows->begin(), rows->begin() + static_cast<long>(n));
    }
    // Until no slot waits for its picture.
    void Loaded() {
        // A slot without a loading indicator counts as ready. A timeout fails the test, but the
        // ASSERT leaves only this helper.
        ASSERT_TRUE(StepUntil([&] {
            for (const auto* slot : {&scroller->left, &scroller->middle, &scroller->right})
                if (slot->loading && slot->loading->activeSelf()) return false;
            return true;
        }));
    }
    // Looks only at the packages of the given cards. As the result is a set, a card shown in two
    // slots counts once.
    std::set<std::string> LoadedOf(const catalogue::DataRowWrapperList& cards) {
        std::set<std::string> out;
        for (const auto& card : cards)
            if (bundles->IsAssetBundleLoaded(Package(*card))) out.insert(Package(*card));
        return out;
    }
    // The index is inclusive: a most recent index of 2 loads the packages 0, 1 and 2.
    void LoadThumbnails(const std::string& setId) {
        for (int i = 0; i <= database->GetMostRecentSetIndexForSet(setId); ++i)
            ASSERT_TRUE(
                Run(bundles->LoadAssetBundle(catalogue::CardDatabase::ThumbnailPackageName(setId, i, "en"))));
    }
    // The set's cards in the set view's grid, as a set button opens it once its thumbnails are here.
    void OpenGrid() {
        LoadThumbnails(Plain());
        // Set explicitly, so the grid does not depend on a stored preference.
        PlayerPrefsManager::instance()->SetYoungsterMode(0);
        view->OpenSubMenu(database->GetSetInfo(Plain()));
        view->ExecuteQueryIfYoungsterEnabled();
        Settle();
        Settle();
    }
    // A real tap on the open dialog's button that shows `text`.
    void TapDialogButton(const std::string& text) {
        // The label may sit in a descendant named Text, on the button itself or on its first
        // child, so all three are tried. The tap then goes by the button's object name.
        for (auto* button : host->gameObject().GetComponentsInChildren<engine::Button>())
            if (TextOf(Descendant(button->gameObject(), "Text")) == text ||
                TextOf(&button->gameObject()) == text ||
                TextOf(button->gameObject().childCount() ? button->gameObject().GetChild(0) : nullptr) ==
                    text)
                return Tap(button->gameObject().name());
        // Fails the test without stopping it, so the checks after the tap still run and report.
        ADD_FAILURE() << "no dialog button " << text;
    }
    // The first set in catalogue order, from which the tests take their ordinary cards.
    const std::string& Plain() const { return database->GetAllSetInfosInOrder().front()->setId; }

    FullCardOverlayManager* viewer = nullptr;
    FullCardScroller* scroller = nullptr;
};

// The middle, right and left slots hold card i, i + 1 and i - 1 of the list, wrapping at both ends, and
// only the shown cards keep their image packages; with two cards or one, every card is always shown.
TEST_F(FullCardViewerTest, ThreeSlotsFollowEveryPageAndOnlyTheShownCardsStayLoaded) {
    // One and two cards make slots share a card, three fill each slot with a different one, and
    // five leave some cards out of sight.
    for (const std::size_t n : {1u, 2u, 3u, 5u}) {
        for (const int direction : {FullCardSlots::kNext, FullCardSlots::kPrevious}) {
            SCOPED_TRACE("cards " + std::to_string(n) + ", direction " + std::to_string(direction));
            const auto cards = FirstCards(n);
            scroller->Setup(cards, 0);
            Loaded();
            int index = 0;
            // Page 0 checks the state that Setup leaves. The n + 1 steps after it go past the end
            // of the list: five cards forwards give 0, 1, 2, 3, 4, 0, 1.
            for (std::size_t page = 0; page <= n + 1; ++page) {
                if (page > 0) {
                    // The direction comes first, because SetCardData moves the index by the
                    // direction that was set.
                    scroller->SetScrollDirection(direction, false);
                    scroller->SetCardData();
                    index = FullCardSlots::Step(index, static_cast<int>(n), direction);
                    // Packages arrive over several frames, so the slots must be done loading
                    // before the loaded set is compared.
                    Loaded();
                }
                const auto at = FullCardSlots::At(index, static_cast<int>(n));
                EXPECT_EQ(scroller->cardListIndex, index);
                EXPECT_EQ(engine::AsciiLower(scroller->middle.curImageFilename), Package(*cards[at.middle]));
                EXPECT_EQ(engine::AsciiLower(scroller->right.curImageFilename), Package(*cards[at.right]));
                EXPECT_EQ(engine::AsciiLower(scroller->left.curImageFilename), Package(*cards[at.left]));
                EXPECT_TRUE(scroller->middleImage->texture());
                // Duplicates collapse here: with two cards at index 1, the middle holds card 1 and
                // both neighbours card 0, which makes two packages.
                const std::set<std::string> shown{Package(*cards[at.middle]), Package(*cards[at.right]),
                                                  Package(*cards[at.left])};
                // Equality catches both faults, a shown card without its package and a package
                // left behind by a recycled slot.
                EXPECT_EQ(LoadedOf(cards), shown);
            }
            // Also clears the way for the next round, whose comparisons would otherwise see
            // packages of this one.
            scroller->UnloadFullCards();
            EXPECT_TRUE(LoadedOf(cards).empty());
        }
    }
}

TEST_F(FullCardViewerTest, AGridCellOpensItsCardAndClosingLetsEveryImageGo) {
    OpenGrid();
    const auto shown = view->GetScrollerController()->shownCards();
    // The test visits cards 0, 1 and 2.
    ASSERT_GE(shown.size(), 3u);
    // Opening on the second card leaves a neighbour on both sides, so the paging below goes 1, 2,
    // 1, 0 without wrapping.
    Tap("Cell_" + shown[1]->CardId());
    Settle();
    ASSERT_TRUE(Shown("CardClose"));
    EXPECT_EQ(scroller->MiddleCard()->CardId(), shown[1]->CardId());
    EXPECT_EQ(scroller->cardList.size(), shown.size()) << "the grid's list is the one paged";
    EXPECT_TRUE(Shown("CardNext")) << "a list of more than one card can be paged";
    Loaded();
    Tap("CardNext");
    Settle();
    EXPECT_EQ(scroller->MiddleCard()->CardId(), shown[2]->CardId());
    Tap("CardPrevious");
    Settle();
    Tap("CardPrevious");
    Settle();
    EXPECT_EQ(scroller->MiddleCard()->CardId(), shown[0]->CardId());
    // Waits so that closing has fully loaded packages to let go.
    Loaded();
    Tap("CardClose");
    Settle();
    EXPECT_FALSE(Shown("CardClose"));
    EXPECT_TRUE(LoadedOf(shown).empty()) << "closing unloads what the slots held";
    EXPECT_FALSE(viewer->cardImage->texture());
}

TEST_F(FullCardViewerTest, TheMarkOwnsAtOnceAndAsksBeforeLettingACardGo) {
    OpenGrid();
    const auto shown = view->GetScrollerController()->shownCards();
    Tap("Cell_" + shown[0]->CardId());
    Settle();
    const auto card = scroller->MiddleCard();
    // The mark toggles, so the card has to start out unowned for the first tap to acquire it.
    ASSERT_FALSE(owned->IsCardOwned(card->GetSetId(), card->CardNumber()));
    Tap("CardOwned");
    Settle();
    EXPECT_TRUE(owned->IsCardOwned(card->GetSetId(), card->CardNumber()));
    // Ownership is held twice, in the owned cards and on the row itself, and both must change
    // together.
    EXPECT_TRUE(card->owned());
    EXPECT_TRUE(scroller->scannedEffect->activeSelf());
    EXPECT_EQ(view->goalDisplay->temp_goal_progress, 1) << "the set view's bar counts the card";
    // The blocker has to be gone before the next tap can reach the mark.
    EXPECT_TRUE(StepUntil([&] { return !host->inputBlocker->activeSelf(); }))
        << "nothing stays blocked once the bar has moved";

    Tap("CardOwned");
    Settle();
    TapDialogButton("No");
    Settle();
    EXPECT_TRUE(owned->IsCardOwned(card->GetSetId(), card->CardNumber())) << "kept when the user says no";
    // The tap itself may flip the toggle, so refusing must leave it on again, in step with the
    // ownership.
    EXPECT_TRUE(scroller->middleScanMarkButton->isOn());
    Tap("CardOwned");
    Settle();
    TapDialogButton("Yes");
    Settle();
    // Only the confirmed answer releases the card; the mark and the effect then follow.
    EXPECT_FALSE(owned->IsCardOwned(card->GetSetId(), card->CardNumber()));
    EXPECT_FALSE(scroller->middleScanMarkButton->isOn());
    EXPECT_FALSE(scroller->scannedEffect->activeSelf());
}

TEST_F(FullCardViewerTest, PagingSetsTheMarksWithoutOwningAnything) {
    const auto cards = FirstCards(3);
    // The card is recorded as owned in both places, the owned cards and its row, as a real
    // acquisition would leave it.
    owned->AcquireCard(cards[1]->GetSetId(), cards[1]->CardNumber());
    cards[1]->SetOwnedQuantity(1);
    scroller->Setup(cards, 0);
    // From index 0 to 1: the owned card moves to the middle and card 0 to the left.
    scroller->SetScrollDirection(FullCardSlots::kNext, false);
    scroller->SetCardData();
    EXPECT_TRUE(scroller->middleScanMarkButton->isOn());
    EXPECT_FALSE(scroller->leftScanMarkButton->isOn());
    // Setting a toggle from code while paging must not run what a user's tap runs, or browsing
    // would acquire cards.
    EXPECT_FALSE(owned->IsCardOwned(cards[0]->GetSetId(), cards[0]->CardNumber()));
    EXPECT_FALSE(owned->IsCardOwned(cards[2]->GetSetId(), cards[2]->CardNumber()));
}

// A card the list does not hold, or an empty list, opens on the card alone rather than paging through
// cards that are not the one asked for.
TEST_F(FullCardViewerTest, ACardOutsideTheListOpensOnItsOwn) {
    const auto cards = FirstCards(4);
    // The second list holds cards 0 and 1 only, so card 3 is in neither.
    for (const auto& list :
         {catalogue::DataRowWrapperList{}, catalogue::DataRowWrapperList(cards.begin(), cards.begin() + 2)}) {
        viewer->SetCurrentCardList(list);
        viewer->SetCard(cards[3]);
        ASSERT_EQ(scroller->cardList.size(), 1u);
        EXPECT_EQ(scroller->MiddleCard(), cards[3]);
    }
    // The counterpart: a card that is in the list keeps the whole list and opens at its own index.
    viewer->SetCurrentCardList(cards);
    viewer->SetCard(cards[2]);
    EXPECT_EQ(scroller->cardList.size(), 4u);
    EXPECT_EQ(scroller->cardListIndex, 2);
    // The pointer is typed because SetCard also takes an image name, and a bare nullptr would not
    // say which is meant.
    viewer->SetCard(std::shared_ptr<catalogue::DataRowWrapper>());
    EXPECT_EQ(scroller->cardListIndex, 2) << "no card opens nothing";
}

// Neither the card's language nor English has its picture: the middle card says so, a neighbour keeps
// its placeholder without a word; both stop showing that they load.
TEST_F(FullCardViewerTest, AMissingPictureIsReportedOnlyForTheMiddleCard) {
    catalogue::DataRowWrapperList lastSet;
    // Each set with rows replaces the one before, so the last such set in order remains.
    for (const auto& info : database->GetAllSetInfosInOrder())
        if (auto rows = database->QuerySet(info->setId, ""); rows && !rows->empty()) lastSet = *rows;
    ASSERT_FALSE(lastSet.empty());
    const auto missing = lastSet.back();
    // Keeps the missing card distinct from the two ordinary ones, which come from the first set.
    ASSERT_NE(missing->GetSetId(), Plain());
    // Removed from the served folder before anything asks for it, so loading it has to fail.
    std::filesystem::remove(Sample().root / Package(*missing));
    const auto cards = FirstCards(2);
    // At index 0 of three cards the left slot wraps to index 2, which makes the missing card a
    // neighbour.
    scroller->Setup({cards[0], cards[1], missing}, 0);
    // Returning at all is part of the check: the slot whose picture failed must stop showing that
    // it loads.
    Loaded();
    EXPECT_FALSE(Shown("DialogText")) << "a neighbour's missing picture asks nothing";
    EXPECT_TRUE(scroller->middleImage->texture());
    // The same three cards, now with the missing one at index 1 and opened there, so it is in the
    // middle.
    scroller->Setup({cards[0], missing, cards[1]}, 1);
    Loaded();
    ASSERT_TRUE(Shown("DialogText"));
    // Matches a fragment only, and prints the whole text if it is not found.
    EXPECT_NE(TextOf(&Find("DialogText")).find("could not be downloaded"), std::string::npos)
        << TextOf(&Find("DialogText"));
}

}  // namespace
}  // namespace browse_test
