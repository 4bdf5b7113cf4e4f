// SPDX-License-Identifier: MIT
#include "engine/ui/ScriptedInput.h"
#include "tests/ui/scan/ScanTestSupport.h"
#include "ui/cardview/TarvishFullCard.h"

namespace scan_test {
namespace {

// Follows scanned cards through the result overlay and checks owned cards, goal bars,
// alternatives, promotional art and loaded pictures. StartScan comes first in each test; Scan then
// opens the result for a key, optionally with runner-ups, and named buttons are tapped from there.
// Motions raise a blocker that keeps input out, so tests wait for it to drop before the next tap
// that matters. Closing the overlay has to release the pictures and, for the pipeline, end the
// wait that holds back the next scan.
class ScanResult : public ScanTest {
  protected:
    // A card of the first plain set that counts towards exactly `count` goals; its number as text.
    std::string CardWithGoals(std::size_t count) {
        for (int n = 1; n <= 28; ++n) {
            const catalogue::CardIdentifier card(Key(0, std::to_string(n)));
            if (ScannedCardManager::GetGoalInfoForCard(card.SetID, card.FullID).size() == count)
                return std::to_string(n);
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a valid card number is
        // still returned for the caller to go on with.
        ADD_FAILURE() << "no card with " << count << " goals";
        return "1";
    }
    // Reads the value the animator was given, which is kept apart from NumActiveGoals; the tests
    // compare both.
    int GoalNum() const { return parts.result->m_animator->GetInteger("GoalNum"); }
};

TEST_F(ScanResult, ANewCardIsAcquiredAndSavedAndShowsItsGoals) {
    StartScan();
    const std::string number = CardWithGoals(2);
    Scan(Key(0, number));
    EXPECT_TRUE(owned->IsCardOwned(SetOf(0), std::stoi(number)));
    // Nothing unsaved right after the scan means the new card has already been written.
    EXPECT_FALSE(owned->HasUnsavedChanges());
    EXPECT_EQ(parts.result->NumActiveGoals, 2);
    EXPECT_EQ(GoalNum(), 2);
    EXPECT_TRUE(parts.result->scannedButton->isOn());
    // Two bars shown; the third stays hidden.
    EXPECT_EQ(parts.result->goalsUI[0]->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(parts.result->goalsUI[1]->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(parts.result->goalsUI[2]->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    // The bars' motions lowered the blocker though fewer than three bars moved.
    EXPECT_FALSE(BlockerUp());
}

TEST_F(ScanResult, AnOwnedCardAndItsAlternateArtShowNoGoalsAndAreNotAcquiredAgain) {
    StartScan();
    owned->AcquireCard(SetOf(0), 25);
    // Saved up front, so that the later check for unsaved changes speaks only about what the scan
    // did.
    ASSERT_TRUE(owned->SaveCardsOwned());
    // "25a" is the alternate art of card 25 and counts as the same owned card, so both numbers
    // must behave alike.
    for (const std::string number : {"25", "25a"}) {
        SCOPED_TRACE(number);
        Scan(Key(0, number));
        EXPECT_EQ(parts.result->NumActiveGoals, 0);
        EXPECT_EQ(GoalNum(), 0);
        EXPECT_FALSE(owned->HasUnsavedChanges());
        EXPECT_TRUE(parts.result->scannedButton->isOn()) << "an owned card shows its checkmark";
        EXPECT_FALSE(parts.result->acquiredByThisScan());
        // The overlay is closed between the two cases so that the second scan opens it anew.
        Tap("ScanResultClose");
        runtime.StepSeconds(1);
    }
    EXPECT_TRUE(owned->IsCardOwned(SetOf(0), 25));
}

TEST_F(ScanResult, TheCheckmarkTakesTheCardOutAndPutsItBack) {
    StartScan();
    const std::string number = CardWithGoals(3);
    Scan(Key(0, number));
    // Taken after the scan, so the number already includes this card. Taking the card out lowers
    // it by one, and putting it back restores it.
    const int progress = parts.result->goalsUI[0]->goal_progress;
    Tap("ScanOwned");
    EXPECT_TRUE(BlockerUp());
    EXPECT_FALSE(owned->IsCardOwned(SetOf(0), std::stoi(number)));
    // Removal is saved straight away, just as acquiring is.
    EXPECT_FALSE(owned->HasUnsavedChanges());
    // The checkmark cannot be tapped again while the blocker is up, so the bars have to finish
    // first.
    ASSERT_TRUE(StepUntil([&] { return !BlockerUp(); }));
    EXPECT_EQ(parts.result->goalsUI[0]->goal_progress, progress - 1);
    Tap("ScanOwned");
    ASSERT_TRUE(StepUntil([&] { return !BlockerUp(); }));
    EXPECT_TRUE(owned->IsCardOwned(SetOf(0), std::stoi(number)));
    EXPECT_EQ(parts.result->goalsUI[0]->goal_progress, progress);
}

TEST_F(ScanResult, RejectingACardWithoutGoalsTakesOutOnlyWhatThisScanAdded) {
    StartScan();
    // Without goals there are no bars to move, which leaves the ownership rule as the only thing
    // under test.
    goals->goals.clear();
    // Card 8 is owned beforehand and card 7 is not; the same rejection must remove 7 and keep 8.
    owned->AcquireCard(SetOf(0), 8);
    Scan(Key(0, "7"));
    ASSERT_TRUE(owned->IsCardOwned(SetOf(0), 7));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_FALSE(owned->IsCardOwned(SetOf(0), 7)) << "added by this scan";
    // The same button opens the alternatives and, tapped again, closes them together with the
    // result.
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    Scan(Key(0, "8"));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_TRUE(owned->IsCardOwned(SetOf(0), 8)) << "owned before the scan";
}

TEST_F(ScanResult, NoRunnerUpsSaySoWithoutADownloadFailure) {
    StartScan();
    Scan(Key(0, CardWithGoals(2)));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_TRUE(Shown("AltCards"));
    EXPECT_EQ(TextOf(Under("MessageBar", "MessageText")), "No other card came close. Try scanning again.");
    // An empty list of runner-ups is an ordinary outcome, told in the message bar; a dialog is
    // kept for real failures.
    EXPECT_TRUE(Dialogs().empty());
    ASSERT_TRUE(StepUntil([&] { return !BlockerUp(); }));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_FALSE(parts.result->isOpen());
}

TEST_F(ScanResult, AMissingPictureSaysSoAndKeepsTheOverlayOpenAndPaused) {
    StartScan();
    // A key without a picture in the sample. The pipeline goes on waiting, so no other card is
    // announced while the dialog is open.
    Scan("zzz9_5_en");
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_TRUE(parts.result->isOpen());
    EXPECT_TRUE(parts.pipeline->isWaitingForClear());
}

TEST_F(ScanResult, PrefetchedPicturesAreUnloadedOnEveryClosePath) {
    StartScan();
    // The names of the alternative buttons use the set id in lower case.
    const std::string other = engine::AsciiLower(SetOf(1));
    const std::vector<std::string> runnerUps = {Key(1, "4"), Key(1, "5")};
    // Returns the runner-ups that are loaded, in their original order, so the full list can be
    // compared directly and an empty one means that none is left.
    auto loaded = [&] {
        std::vector<std::string> out;
        for (const auto& key : runnerUps)
            if (Loaded(key)) out.push_back(key);
        return out;
    };
    // The main close, the panel never opened.
    Scan(Key(0, "3"), runnerUps);
    EXPECT_EQ(loaded(), runnerUps) << "loaded ahead";
    Tap("ScanResultClose");
    runtime.StepSeconds(1);
    EXPECT_EQ(loaded(), std::vector<std::string>{});
    // The scanned card's own picture is released as well, not just the runner-ups.
    EXPECT_FALSE(Loaded(Key(0, "3")));

    // The panel's close without a pick.
    Scan(Key(0, "6"), runnerUps);
    Tap("ScanAlternatives");
    // Waits for the last alternative as well as the blocker, since a tap made earlier would be
    // kept out.
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_5") && !BlockerUp(); }));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_EQ(loaded(), std::vector<std::string>{});

    // The close after a pick.
    Scan(Key(0, "9"), runnerUps);
    Tap("ScanAlternatives");
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_5") && !BlockerUp(); }));
    Tap("Alt_" + other + "_5");
    runtime.StepSeconds(3);
    EXPECT_TRUE(Loaded(Key(1, "5"))) << "the pick shows";
    EXPECT_FALSE(Loaded(Key(0, "9"))) << "the rejected card's picture went when the pick's came";
    ASSERT_TRUE(StepUntil([&] { return !BlockerUp(); }));
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    // The picked card was one of the runner-ups, so an empty list also proves that the picture on
    // display was released.
    EXPECT_EQ(loaded(), std::vector<std::string>{});
}

// The promotional art opens from beside the scanned card on that card's art, and goes with the overlay.
TEST_F(ScanResult, PromoArtOpensOnTheScannedCardsArtAndGoesWithTheOverlay) {
    StartScan();
    Scan(Key(0, "2"));
    TarvishFullCard& promo = *parts.result->tarvishUI;
    EXPECT_FALSE(Shown("ScanSavePromo"));
    Tap("ScanPromoArt");
    // Drops the last three characters, the language ending, from the key: pl1_2_en would become
    // promo_pl1_2.
    const std::string package = "promo_" + Key(0, "2").substr(0, Key(0, "2").size() - 3);
    // The button appearing is not enough; the panel must also have switched to the art's tab
    // before its texture is read.
    ASSERT_TRUE(StepUntil([&] { return Shown("ScanSavePromo") && promo.currentSelection == 1; }));
    EXPECT_TRUE(Loaded(package));
    ASSERT_TRUE(promo.promoImage->texture());
    EXPECT_EQ(promo.promoImage->texture()->name, package);
    // Both images share one texture, so the card tab needs no second load.
    EXPECT_EQ(promo.cardImage->texture(), parts.result->cardImage->texture())
        << "the card tab shows the card";

    Tap("ScanPromoClose");
    runtime.StepSeconds(1);
    EXPECT_FALSE(Shown("ScanSavePromo"));
    EXPECT_TRUE(Shown("ScanResultClose"));

    // Open again, then the overlay closes under it: the panel and its art go too.
    Tap("ScanPromoArt");
    ASSERT_TRUE(StepUntil([&] { return Shown("ScanSavePromo"); }));
    Tap("ScanResultClose");
    runtime.StepSeconds(1);
    EXPECT_FALSE(Loaded(package));
    EXPECT_FALSE(promo.TarvishUI->gameObject().activeSelf());

    // The next scan opens on its own card, with the panel closed.
    Scan(Key(0, "3"));
    EXPECT_FALSE(Shown("ScanSavePromo"));
    // The panel's card follows the new scan even though the panel has not been opened again.
    EXPECT_EQ(promo.card->CardNumber(), 3);
}

// Runner-ups wider than the sheet start at the first and scroll sideways to the last, which still picks.
TEST_F(ScanResult, ManyRunnerUpsScrollSidewaysAndStillPick) {
    StartScan();
    const std::string other = engine::AsciiLower(SetOf(1));
    std::vector<std::string> runnerUps;
    for (int n = 1; n <= 7; ++n) runnerUps.push_back(Key(1, std::to_string(n)));
    Scan(Key(0, "3"), runnerUps);
    Tap("ScanAlternatives");
    const std::string first = "Alt_" + other + "_1", last = "Alt_" + other + "_7";
    ASSERT_TRUE(StepUntil([&] { return Shown(last) && !BlockerUp(); }));
    const auto band =
        engine::GameObject::Find("AltCards")->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Judges by the horizontal centre alone, between the left edge at corner 0 and the right edge
    // at corner 2. A name without a centre counts as outside.
    const auto inBand = [&](const std::string& name) {
        const auto centre = engine::ScriptedInput::CentreOf(name);
        return centre && centre->x > band[0].x && centre->x < band[2].x;
    };
    EXPECT_TRUE(inBand(first));
    EXPECT_FALSE(inBand(last)) << "past the band's right edge, clipped";

    // Corners 0 and 1 are the lower and upper end of the left edge, so their mean is the middle of
    // the band.
    const float y = (band[0].y + band[1].y) / 2;
    // Starts 40 inside the right edge and ends 10 inside the left one, dragging the row by nearly
    // the whole width of the band.
    Drag({band[2].x - 40, y}, {band[0].x + 10, y}, 0.5f);
    // Gives the row time to come to rest before positions are compared and the last card is
    // tapped.
    runtime.StepSeconds(2);
    EXPECT_TRUE(inBand(last));
    EXPECT_FALSE(inBand(first));
    Tap(last);
    runtime.StepSeconds(3);
    EXPECT_TRUE(Loaded(Key(1, "7"))) << "the pick shows";
}

TEST_F(ScanResult, ASecondQuickPickChangesNothing) {
    StartScan();
    const std::string other = engine::AsciiLower(SetOf(1));
    Scan(Key(0, "3"), {Key(1, "4"), Key(1, "5")});
    Tap("ScanAlternatives");
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_5") && !BlockerUp(); }));
    // Two taps with no wait between them: the first pick is taken and the second must not add an
    // event, a card or a change of the current card.
    Tap("Alt_" + other + "_4");
    Tap("Alt_" + other + "_5");
    runtime.StepSeconds(3);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_TRUE(owned->IsCardOwned(other, 4));
    EXPECT_FALSE(owned->IsCardOwned(other, 5));
    EXPECT_EQ(parts.result->currentCard->FullID, other + "_4");
}

TEST_F(ScanResult, AClosesDuringAPicksProcessEndsThatProcess) {
    StartScan();
    const std::string other = engine::AsciiLower(SetOf(1));
    Scan(Key(0, "3"), {Key(1, "4")});
    Tap("ScanAlternatives");
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_4") && !BlockerUp(); }));
    Tap("Alt_" + other + "_4");
    // Closed before the pick's picture arrived: the pick is not acquired and nothing stays loaded.
    parts.alternatives->CloseWindow();
    // Long enough for a late picture to arrive, so a process that had survived the close would
    // have acquired the card by now.
    runtime.StepSeconds(3);
    EXPECT_FALSE(parts.result->isOpen());
    EXPECT_FALSE(owned->IsCardOwned(other, 4));
    EXPECT_FALSE(Loaded(Key(1, "4")));
    EXPECT_FALSE(parts.pipeline->isWaitingForClear());
}

TEST_F(ScanResult, TheHashTableComesFromTheHashesPackage) {
    StartScan();
    ASSERT_NE(parts.pipeline->hashMatcher, nullptr);
    // One hash is expected for each card image in the sample's packages; the check above zero
    // keeps two empty tables from passing as equal.
    EXPECT_EQ(parts.pipeline->hashMatcher->size(),
              contenthash::CardImagesFromPackages(ScanSample::Get().content.packages).size());
    EXPECT_GT(parts.pipeline->hashMatcher->size(), 0u);
}

TEST_F(ScanResult, TurningScanningOnWithoutAConnectionPausesAgainWithADialog) {
    StartScan();
    // Points the connection check at a file that does not exist, so it fails without touching the
    // network.
    network->internetTestAddress = engine::FileUrlFromPath(temp.path() / "nothing.txt");
    Tap("ScanToggle");
    // Scanning resumes immediately and is paused again only when the check has failed.
    EXPECT_FALSE(parts.pipeline->scannerIsPaused()) << "scanning while the check runs";
    ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }));
    EXPECT_TRUE(parts.pipeline->scannerIsPaused());
    // The toggle is on while scanning is paused, which is why its label invites a tap to scan.
    EXPECT_TRUE(parts.toggle->m_toggle->isOn());
    EXPECT_EQ(TextOf(Under("ScanToggle", "Label")), "Tap to scan");
}

}  // namespace
}  // namespace scan_test
