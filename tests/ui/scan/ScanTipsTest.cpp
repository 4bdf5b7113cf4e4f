// SPDX-License-Identifier: MIT
#include "tests/ui/scan/ScanTestSupport.h"

namespace scan_test {
namespace {

// Runs the scan tips dialog on the scan screen that StartScan builds, so StartScan has to come
// first: OpenWith takes the pipeline from its parts and the canvas from the host. Two tests open
// the dialog themselves, trimmed to a page count, and drive it by swipes or by button taps. The
// other two pass false to StartScan, so the stored "scanTipPopup" value is not set beforehand and
// the screen decides by itself whether the tips open.
class ScanTips : public ScanTest {
  protected:
    // The tips dialog with only the first `count` of its pages, opened as the scan screen opens it.
    ScanTipsManager& OpenWith(int count) {
        engine::GameObject* made = engine::Instantiate(engine::Template{ui::scan::kScanTipsDialogTemplate},
                                                       &host->SSCCanvas->gameObject());
        auto* tips = made->GetComponentInChildren<ScanTipsManager>(true);
        // Pages go from the back, so the first `count` keep their order. Each object is destroyed
        // before its entry is popped, because the entry is the way to reach it. A count of 0
        // empties the list.
        while (tips->NumTips() > count) {
            engine::Destroy(tips->tipDiagrams.back().get());
            tips->tipDiagrams.pop_back();
        }
        // Set before SetActive(true), so the dialog already has its pipeline when it wakes; the
        // swipe test expects the scanner to be paused once it is open.
        tips->imgDetect = parts.pipeline;
        made->SetActive(true);
        made->GetComponent<engine::Animator>()->SetBool("Open", true);
        made->GetComponent<engine::Animator>()->SetBool("DestroyOnClose", true);
        runtime.StepSeconds(0.5f);
        return *tips;
    }
    std::string Title() { return TextOf(Under("TipsPanel", "TipTitle")); }
};

// Swipes (the pager's page events) and where they leave the index, the texts and the button.
struct Row {
    // Pages left in the dialog; 0 and 1 are the edge cases in which the first page is also where
    // the dialog ends.
    int tips;
    // 1 goes a page forward and -1 a page back, applied in order.
    std::vector<int> swipes;
    int index;
    const char* title;
    // The object name of the button that must be showing, not its label.
    const char* button;
};

TEST_F(ScanTips, SwipesPastEitherEndSpringBackAndTheLastPageCloses) {
    StartScan();
    // With four pages, the swipes {1, 1, 1, 1} take the index 0, 1, 2, 3 and leave it at 3, while
    // {-1} leaves it at 0. With one page or none, the index stays 0 and OK shows from the start.
    const Row rows[] = {
        {4, {}, 0, "Good light", "TipsNext"},         {4, {-1}, 0, "Good light", "TipsNext"},
        {4, {1, 1}, 2, "Fill the frame", "TipsNext"}, {4, {1, 1, 1}, 3, "Hold still", "TipsOk"},
        {4, {1, 1, 1, 1}, 3, "Hold still", "TipsOk"}, {4, {1, -1}, 0, "Good light", "TipsNext"},
        {1, {}, 0, "Good light", "TipsOk"},           {1, {1, -1}, 0, "Good light", "TipsOk"},
        {0, {}, 0, "Good light", "TipsOk"},           {0, {1, -1}, 0, "Good light", "TipsOk"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.tips) + " tips, " + std::to_string(row.swipes.size()) + " swipes");
        ScanTipsManager& tips = OpenWith(row.tips);
        EXPECT_TRUE(parts.pipeline->scannerIsPaused()) << "the dialog pauses the scanner";
        // The played list keeps growing over the rows, so each row counts from its own starting
        // size.
        const std::size_t sounds = audio->played.size();
        int changes = 0;
        for (int swipe : row.swipes) {
            const int before = tips.tipIdx;
            tips.AdvanceSequence(swipe);
            // A swipe past an end leaves the index alone and adds nothing: four forward swipes
            // over four pages make three changes, and so three sounds.
            changes += tips.tipIdx != before;
            runtime.StepSeconds(1);
            tips.UpdateTipDisplay();
        }
        EXPECT_EQ(tips.tipIdx, row.index);
        EXPECT_EQ(Title(), row.title);
        EXPECT_TRUE(Shown(row.button));
        EXPECT_EQ(audio->played.size() - sounds, static_cast<std::size_t>(changes))
            << "a sound per page change only";
        // The last page's button closes the dialog, which destroys itself.
        Tap(tips.NumTips() == 0 || tips.tipIdx == tips.NumTips() - 1 ? "TipsOk" : "TipsNext");
        // A tap on Next turns a page and does not close the dialog, so a row that is still showing
        // Next is closed directly. The next row opens its own dialog and looks objects up by the
        // same names.
        if (Shown("TipsNext")) tips.CloseDialog();
        ASSERT_TRUE(StepUntil([&] { return !Shown("TipsPanel"); }, 300));
    }
}

TEST_F(ScanTips, NextPagesToTheEndWhereOkCloses) {
    StartScan();
    OpenWith(4);
    // Three taps lead from index 0 to 3 of the four pages, with a second between them for the page
    // to settle.
    for (int page = 1; page <= 3; ++page) {
        Tap("TipsNext");
        runtime.StepSeconds(1);
    }
    EXPECT_EQ(Title(), "Hold still");
    EXPECT_EQ(TextOf(Under("TipsOk", "Label")), "OK");
    Tap("TipsOk");
    ASSERT_TRUE(StepUntil([&] { return !Shown("TipsPanel"); }, 300));
    EXPECT_TRUE(parts.toggle->m_toggle->isOn()) << "scanning stays paused after the tips";
}

TEST_F(ScanTips, TheTipsOpenOnceAfterTheCameraAnswerAndNeverAgain) {
    StartScan(false);
    EXPECT_FALSE(Shown("TipsPanel"));
    // The tips are not up right after the tab has settled; they have to appear by themselves while
    // the world is stepped.
    ASSERT_TRUE(StepUntil([&] { return Shown("TipsPanel"); }, 120));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("scanTipPopup"), 1);
    // Asks again with the stored value now 1. The first dialog is still open, so a count of
    // exactly one shows that no second was made.
    parts.permissions->OpenScanInstructionsIfApplicable();
    runtime.StepSeconds(2);
    EXPECT_EQ(runtime.world().FindObjectsOfType<ScanTipsManager>().size(), 1u);
}

TEST_F(ScanTips, WithoutTheCameraTheMessageReplacesTheControlsAndNoTipsOpen) {
    // Denied before the screen is built, so the tab meets the refusal when it is first shown.
    engine::Permissions::SetCameraPermission(false);
    StartScan(false);
    runtime.StepSeconds(2);
    EXPECT_TRUE(Shown("NoCameraMessage"));
    EXPECT_FALSE(Shown("ScanToggle"));
    EXPECT_FALSE(Shown("TipsPanel"));
    EXPECT_EQ(TextOf(Under("NoCameraMessage", "Text")).find("Card Collector") != std::string::npos, true);
    engine::Permissions::SetCameraPermission(true);
    // A false pause value is the app coming back to the foreground, which is when a permission
    // granted meanwhile is picked up and the controls return.
    parts.permissions->OnApplicationPause(false);
    EXPECT_FALSE(Shown("NoCameraMessage"));
    EXPECT_TRUE(Shown("ScanToggle"));
}

}  // namespace
}  // namespace scan_test
