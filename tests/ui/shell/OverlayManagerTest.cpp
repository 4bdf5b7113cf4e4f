// SPDX-License-Identifier: MIT
#include "ui/shell/OverlayManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "tests/ui/shell/OverlaysTest.h"
#include "ui/shell/Restart.h"

namespace {

using overlays_test::OverlaysTest;
using widgets_test::Clip;

// Tests the host that opens overlays one at a time and places dialogs above them. Each overlay is
// an animator built from this small graph, and the host opens or closes it through the Open flag,
// which the tests read back. Opening also pauses a carousel and plays a sound, and closing resumes
// the carousel. The fixture replaces the carousel with one that counts calls and lets played
// sounds be counted by clip name.
std::shared_ptr<const engine::AnimatorController> OverlayGraph() {
    auto c = std::make_shared<engine::AnimatorController>("Overlay");
    c->AddBool("Open");
    c->AddState("Closed", 1);
    return c;
}

class OverlayManagerTest : public OverlaysTest {
  protected:
    // Counts the calls without scrolling anything, so a doubled pause or resume shows up as a
    // wrong number.
    struct Carousel : engine::MonoBehaviour, PausableScroller {
        void PauseScroll() override { ++pauses; }
        void ResumeScroll() override { ++resumes; }
        int pauses = 0, resumes = 0;
    };
    OverlayManagerTest() {
        host = &canvasRect->gameObject().AddComponent<OverlayManager>();
        host->confirmDialog = engine::Template{"Dialog"};
        host->_onShowAudioClip = Clip("whoosh");
        // The order here fixes the indexes used by the tests: Full is 0 and Goals is 1.
        for (const char* name : {"Full", "Goals"}) {
            auto* o = engine::GameObject::Create(name, &canvasRect->gameObject());
            auto& a = o->AddComponent<engine::Animator>();
            a.SetController(OverlayGraph());
            host->overlay.emplace_back(&a);
        }
        carousel = &engine::GameObject::Create("Carousel")->AddComponent<Carousel>();
        host->featuredCardScroller = carousel;
        runtime.Step();
    }
    // Counts one clip by name, so other sounds in the list do not disturb the result.
    std::size_t Played(const std::string& clip) const {
        return static_cast<std::size_t>(std::count_if(audio->played.begin(), audio->played.end(),
                                                      [&](const auto& p) { return p.clip == clip; }));
    }
    OverlayManager* host = nullptr;
    Carousel* carousel = nullptr;
};

TEST_F(OverlayManagerTest, OpeningPausesTheCarouselPlaysTheSoundAndClosesTheOtherOverlay) {
    host->OpenOverlay(0);
    EXPECT_TRUE(host->overlay[0]->GetBool("Open"));
    EXPECT_EQ(host->currentOverlay.get(), host->overlay[0].get());
    EXPECT_EQ(carousel->pauses, 1);
    EXPECT_EQ(Played("whoosh"), 1u);
    // Opening the second overlay while the first is still open must close the first without a
    // separate call.
    host->OpenOverlay(1);
    EXPECT_FALSE(host->overlay[0]->GetBool("Open"));
    EXPECT_TRUE(host->overlay[1]->GetBool("Open"));
    host->CloseOverlay();
    EXPECT_FALSE(host->overlay[1]->GetBool("Open"));
    EXPECT_EQ(host->currentOverlay.get(), nullptr);
    // One resume in total means that switching from the first overlay to the second did not resume
    // the carousel in between.
    EXPECT_EQ(carousel->resumes, 1);
}

// The second call must not pause or play the sound again, so both counts stay at 1.
TEST_F(OverlayManagerTest, OpeningTheOpenOverlayAgainDoesNothing) {
    host->OpenOverlay(0);
    host->OpenOverlay(0);
    EXPECT_EQ(carousel->pauses, 1);
    EXPECT_EQ(Played("whoosh"), 1u);
}

// Closing is allowed with nothing open, and the carousel is still told to resume.
TEST_F(OverlayManagerTest, ClosingWithNoneOpenOnlyResumes) {
    host->CloseOverlay();
    EXPECT_EQ(carousel->resumes, 1);
}

// Later siblings on a canvas are drawn over earlier ones, so the dialog has to be the last child
// of the host to lie on top.
TEST_F(OverlayManagerTest, DialogsOpenAboveEverythingElseOfTheHost) {
    ConfirmDialog* d = host->OpenDialog({"ui_hello"}, {ButtonInfo("ui_ok")});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(&canvasRect->gameObject()
                   .transform()
                   .GetChild(canvasRect->gameObject().childCount() - 1)
                   ->gameObject(),
              &d->gameObject());
    // The dialog was given a text key, and it shows the text found for that key.
    EXPECT_EQ(Text(*d), "Hello");
}

TEST_F(OverlayManagerTest, TheInputBlockerFollowsItsSwitch) {
    auto* blocker = engine::GameObject::Create("Blocker", &canvasRect->gameObject());
    host->inputBlocker = blocker;
    host->SetInputBlocker(false);
    EXPECT_FALSE(blocker->activeSelf());
    host->SetInputBlocker(true);
    EXPECT_TRUE(blocker->activeSelf());
}

// The button object gets no reference to the host or the dialog, so the test searches the world
// for the result.
TEST_F(OverlayManagerTest, TheHelpButtonExplainsBrowsing) {
    engine::GameObject::Create("Help")->AddComponent<HelpButtonActions>().HelpButtonTapped();
    auto dialogs = runtime.world().FindObjectsOfType<ConfirmDialog>();
    // Stops the test unless there is exactly one dialog, because the checks below index the first.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Text(*dialogs[0]), "How to browse");
    EXPECT_EQ(Label(*Buttons(*dialogs[0])[0]), "OK");
}

}  // namespace
