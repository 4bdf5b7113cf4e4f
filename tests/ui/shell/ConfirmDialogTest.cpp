// SPDX-License-Identifier: MIT
#include "ui/shell/ConfirmDialog.h"

#include <gtest/gtest.h>

#include "tests/ui/shell/OverlaysTest.h"

namespace {

using overlays_test::OverlaysTest;
using widgets_test::Clip;

// Each case here sets up its own dialog through MakeDialog and SetupDialog, then reads the
// dialog's fields or its animator flags directly.
TEST_F(OverlaysTest, ButtonsShareTheRowSpaceEvenly) {
    ConfirmDialog& d = MakeDialog();
    d.SetupDialog({"ui_hello"},
                  std::vector<ButtonInfo>{ButtonInfo("ui_ok"), ButtonInfo("ui_ok"), ButtonInfo("ui_ok")},
                  false);
    // Three buttons of 600 with two gaps of 75 between them span 3 * 600 + 2 * 75 = 1950 units.
    EXPECT_FLOAT_EQ(d.btnGroupLayout->spacing(), 75);
    EXPECT_FLOAT_EQ(d.btnWidth, 600);
    EXPECT_TRUE(d.m_animator->GetBool("Open"));
    // SetupDialog turns this flag on itself, so a dialog goes away after closing unless the flag
    // is cleared later.
    EXPECT_TRUE(d.m_animator->GetBool("DestroyOnClose"));
}

TEST_F(OverlaysTest, OneTextIsLookedUpAndMoreAreFormatArguments) {
    ConfirmDialog& one = MakeDialog();
    one.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok")}, false);
    EXPECT_EQ(Text(one), "Hello");
    ASSERT_EQ(Buttons(one).size(), 1u);
    EXPECT_EQ(Label(*Buttons(one)[0]), "OK");
    ConfirmDialog& three = MakeDialog();
    // The first text is the id of a pattern and the rest fill it in order, giving "salt and
    // pepper". Passing nullopt for the buttons makes a dialog with none.
    three.SetupDialog({"ui_pair", "salt", "pepper"}, std::nullopt, false);
    EXPECT_EQ(Text(three), "salt and pepper");
    EXPECT_TRUE(Buttons(three).empty());
}

TEST_F(OverlaysTest, RawModeShowsTextsAsGivenAndIgnoresArguments) {
    ConfirmDialog& d = MakeDialog();
    // With the last argument true, "ui_pair" is not looked up and "salt" is dropped, because there
    // is no pattern to fill.
    d.SetupDialog({"ui_pair", "salt"}, std::vector<ButtonInfo>{ButtonInfo("Debug proceed")}, true);
    EXPECT_EQ(Text(d), "ui_pair");
    EXPECT_EQ(Label(*Buttons(d)[0]), "Debug proceed");
    // Named by its text without blanks, so that a script can tap it.
    EXPECT_EQ(Buttons(d)[0]->gameObject().name(), "DebugProceed");
}

TEST_F(OverlaysTest, AButtonSoundReplacesTheTemplateClickOnlyWhenGiven) {
    ConfirmDialog& d = MakeDialog();
    auto beep = Clip("beep");
    // The first button has an empty action and its own clip. The second gives no clip and must
    // keep the "click" that comes with the template.
    d.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok", {}, beep), ButtonInfo("ui_ok")},
                  false);
    auto buttons = Buttons(d);
    EXPECT_EQ(buttons[0]->GetComponent<ButtonPress>()->onClickAudioClip(), beep);
    EXPECT_EQ(buttons[1]->GetComponent<ButtonPress>()->onClickAudioClip()->name, "click");
}

TEST_F(OverlaysTest, EveryButtonRunsItsActionThenClosesAndTheDialogGoes) {
    ConfirmDialog& d = MakeDialog();
    int ran = 0;
    d.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok", [&] { ++ran; })}, false);
    // The reference tests false once the dialog is destroyed, so the wait at the end can watch for
    // that without touching a dead object.
    engine::Ref<ConfirmDialog> ref(&d);
    runtime.StepSeconds(0.5);
    engine::Button* button = Buttons(d)[0];
    button->onClick.Invoke();
    // A second press while the dialog closes does nothing.
    button->onClick.Invoke();
    // Both presses come without a step between them, so the first must block the second at once,
    // not on a later frame.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(d.m_animator->GetBool("Open"));
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 100));
}

TEST_F(OverlaysTest, LeavingTheOpenStateKeepsTheDialogWithoutDestroyOnClose) {
    ConfirmDialog& d = MakeDialog();
    d.SetupDialog({"ui_hello"}, std::nullopt, false);
    engine::Ref<ConfirmDialog> ref(&d);
    runtime.StepSeconds(0.5);
    // This has to come after SetupDialog, which sets the flag to true.
    d.m_animator->SetBool("DestroyOnClose", false);
    d.Close();
    runtime.StepSeconds(0.5);
    EXPECT_TRUE(ref);
}

}  // namespace
