// SPDX-License-Identifier: MIT
#include "tests/ui/scan/ScanTestSupport.h"

namespace scan_test {
namespace {

// What one "card-scanned" event should hold; counts of -2 are not checked.
struct Expected {
    // Names the case in the failure output.
    const char* how;
    std::int64_t result;
    bool backup;
    std::string set, number;
    // Tells whether card_type must hold some text; the text itself is compared in the last test.
    bool withType;
    bool withScanId;
    std::int64_t inSet;
    std::int64_t total;
    // Tells whether the coordinator must have moved on to a new scan id by the time the event is
    // checked.
    bool newScanId;
};

// Compares one recorded event with the expected columns. The caller copies the coordinator's id
// before the scan and passes it in, because a finished scan replaces it while the event must still
// carry the old one.
class CardScannedEvent : public ScanTest {
  protected:
    void Check(const Expected& e, const browse_test::RecordingEndpoint::Sent& sent,
               const std::string& idBefore) {
        SCOPED_TRACE(e.how);
        std::vector<std::string> keys;
        // The pipeline's own fields follow.
        for (const auto& [key, value] : sent.data)
            if (keys.size() < 8) keys.push_back(key);
        // The order of the columns is part of the check, not just their presence.
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"Result", "is_backup", "card_set", "card_num", "card_type",
                                            "scan_uuid", "set_card_in_library", "total_cards_in_library"}));
        // std::get throws if the value holds another type, so these lines also check that numbers
        // are sent as integers and flags as booleans.
        EXPECT_EQ(std::get<std::int64_t>(*sent.data.Find("Result")), e.result);
        EXPECT_EQ(std::get<bool>(*sent.data.Find("is_backup")), e.backup);
        EXPECT_EQ(sent.Text("card_set"), e.set);
        EXPECT_EQ(sent.Text("card_num"), e.number);
        EXPECT_EQ(sent.Text("card_type").empty(), !e.withType) << sent.Text("card_type");
        EXPECT_EQ(sent.Text("scan_uuid"), e.withScanId ? idBefore : "");
        EXPECT_EQ(std::get<std::int64_t>(*sent.data.Find("set_card_in_library")), e.inSet);
        EXPECT_EQ(std::get<std::int64_t>(*sent.data.Find("total_cards_in_library")), e.total);
        EXPECT_EQ(coordinator.guid != idBefore, e.newScanId);
        // A UUID written as text has 32 hexadecimal digits and 4 hyphens.
        if (e.newScanId) EXPECT_EQ(coordinator.guid.size(), 36u);
    }
};

TEST_F(CardScannedEvent, MainClosePickAndCloseWithoutAPickCarryTheirColumns) {
    StartScan();
    // The events and the names of the alternative buttons use the set name in lower case.
    const std::string set = engine::AsciiLower(SetOf(0)), other = engine::AsciiLower(SetOf(1));

    // Main close: after the card was acquired, with the scan id it was scanned under.
    std::string id = coordinator.guid;
    Scan(Key(0, "3"), {Key(1, "4")});
    Tap("ScanResultClose");
    ASSERT_EQ(Events().size(), 1u);
    // Both counts are 1 because the scanned card was already added to the empty library when the
    // event was built.
    Check({"main close", 1, false, set, "3", true, true, 1, 1, true}, Events()[0], id);
    EXPECT_FALSE(parts.pipeline->isWaitingForClear());

    // A pick: the rejected card goes again, the event counts before the pick is acquired.
    id = coordinator.guid;
    Scan(Key(0, "5"), {Key(1, "4")});
    ASSERT_FALSE(BlockerUp());
    ASSERT_TRUE(parts.result->AreGoalAnimationsComplete())
        << parts.result->numCompletedGoalAnimations << " of " << parts.result->numStartedGoalAnimations;
    Tap("ScanAlternatives");
    // The alternatives are named after set and number, so the button to tap can be found from the
    // key passed to the scan.
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_4"); }));
    // The goal bars move back first, behind the input blocker.
    ASSERT_TRUE(StepUntil([&] { return !BlockerUp(); }));
    Tap("Alt_" + other + "_4");
    ASSERT_EQ(Events().size(), 2u);
    // The picked card's set still counts 0 and the library 1, the card from the main close. If the
    // pick were added first, these would be 1 and 2.
    Check({"pick", 1, true, other, "4", true, true, 0, 1, true}, Events()[1], id);
    // Leaves time for the pick to be added; only then does the library show the picked card in
    // place of the rejected one.
    runtime.StepSeconds(3);
    EXPECT_TRUE(owned->IsCardOwned(other, 4));
    EXPECT_FALSE(owned->IsCardOwned(set, 5));
    // Closing after a pick sends nothing more.
    Tap("ScanAlternatives");
    runtime.StepSeconds(1);
    EXPECT_EQ(Events().size(), 2u);

    // Close without a pick: no card, no scan id, and the id stays.
    id = coordinator.guid;
    Scan(Key(0, "6"), {Key(1, "7")});
    Tap("ScanAlternatives");
    ASSERT_TRUE(StepUntil([&] { return Shown("Alt_" + other + "_7") && !BlockerUp(); }));
    Tap("ScanAlternatives");
    ASSERT_EQ(Events().size(), 3u);
    // Without a card the number is "-1" and the set count -1, but the total is still sent: 2, from
    // the main close and the pick. The scan id is left empty and the coordinator keeps its own.
    Check({"close without a pick", 0, false, "", "-1", false, false, -1, 2, false}, Events()[2], id);
    EXPECT_FALSE(parts.result->isOpen());
}

TEST_F(CardScannedEvent, ACardTheTablesDoNotHoldStillClosesCompletely) {
    StartScan();
    const std::string id = coordinator.guid;
    Scan("zzz9_5_en");
    // Opened without a set icon, and the missing picture said so without closing the overlay.
    EXPECT_FALSE(Shown("SetIcon"));
    // The dialog about the missing picture is closed first, so that the tap further down reaches
    // the scan result.
    ASSERT_EQ(Dialogs().size(), 1u);
    Dialogs()[0]->Close();
    runtime.StepSeconds(1);
    EXPECT_TRUE(parts.result->isOpen());
    Tap("ScanResultClose");
    ASSERT_EQ(Events().size(), 1u);
    // No table row means no card type, yet the set name is still sent, since it comes from the
    // scanned key and not from the tables.
    EXPECT_EQ(Events()[0].Text("card_type"), "");
    EXPECT_EQ(Events()[0].Text("card_set"), "zzz9");
    EXPECT_NE(coordinator.guid, id);
    EXPECT_FALSE(parts.result->isOpen());
    // An unknown card must release the pipeline like any other, or the next scan would keep
    // waiting.
    EXPECT_FALSE(parts.pipeline->isWaitingForClear());
    EXPECT_FALSE(Loaded("zzz9_5_en"));
}

TEST_F(CardScannedEvent, TheCardsOwnRowGivesTheKindNotTheFirstLikeMatch) {
    StartScan();
    // "%2%" also finds 12, 20 to 28; "%25%" finds 25a too.
    for (const std::string number : {"2", "25", "25a"}) {
        SCOPED_TRACE(number);
        // The lookup needs the row whose number matches exactly, since the like-query can return
        // several rows in one set.
        const auto row = ui::scan::FindCardRow(catalogue::CardIdentifier(Key(0, number)));
        ASSERT_NE(row, nullptr);
        const catalogue::CardIdentifier card(Key(0, number));
        const auto data = ui::scan::CardScannedData(ui::scan::ScanOutcome::MainClose, &card);
        EXPECT_EQ(Oxel::Telemetry::ToLogText(*data->Find("card_type")),
                  catalogue::DataAccess::ToString(row->CardFormat()));
        const auto rows = database->QuerySet(SetOf(0), ui::scan::LikeQuery(number));
        ASSERT_NE(rows, nullptr);
        // "25a" is left out because its pattern need not match any other number.
        if (number != "25a") EXPECT_GT(rows->size(), 1u) << "the like-query alone is ambiguous";
    }
    const auto alternate = ui::scan::FindCardRow(catalogue::CardIdentifier(Key(0, "25a")));
    const auto base = ui::scan::FindCardRow(catalogue::CardIdentifier(Key(0, "25")));
    ASSERT_TRUE(alternate && base);
    // Different ids prove that "25" and "25a" lead to separate rows.
    EXPECT_NE(alternate->CardId(), base->CardId());
    // A number that the set does not have gives null, not the nearest match.
    EXPECT_EQ(ui::scan::FindCardRow(catalogue::CardIdentifier(Key(0, "99"))), nullptr);
}

}  // namespace
}  // namespace scan_test
