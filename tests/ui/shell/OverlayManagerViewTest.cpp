// SPDX-License-Identifier: MIT
#include "ui/shell/OverlayManagerView.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/support/ViewTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/ShellTemplates.h"

namespace {

using view_test::Tap;

// The real overlay host, with one button of a screen in the area the screens fill.
class OverlayManagerViewTest : public widgets_test::WidgetTest {
  protected:
    // Each test starts with the host built and one 400 by 200 button under SSCCanvas, so that
    // whatever the host lays over that canvas can take the button's presses.
    OverlayManagerViewTest() {
        SetScreen(1080, 1920);
        ui::shell::RegisterTemplates(runtime.world());
        engine::GameObject* root = engine::GameObject::Create("OverlayCanvas");
        host = &ui::shell::BuildOverlayHost(*root);
        engine::GameObject& screenButton =
            ui::kit::Box("ScreenButton", &host->SSCCanvas->gameObject(), {0.5f, 0.5f}, {400, 200})
                .gameObject();
        ui::kit::Fill(screenButton, {1, 1, 1, 1});
        screenButton.AddComponent<engine::Button>().onClick.AddListener([this] { ++screenPresses; });
        runtime.Step();
    }

    OverlayManager* host = nullptr;
    int screenPresses = 0;
};

// Tap returns true for all three taps, blocked or not, so only screenPresses tells who got the
// press. The count goes 1, 1, 2 while the blocker is off, on and off again.
TEST_F(OverlayManagerViewTest, TheInputBlockerTakesThePressesMeantForTheScreens) {
    ASSERT_TRUE(Tap(runtime, "ScreenButton"));
    EXPECT_EQ(screenPresses, 1);
    host->SetInputBlocker(true);
    ASSERT_TRUE(Tap(runtime, "ScreenButton"));
    EXPECT_EQ(screenPresses, 1);
    host->SetInputBlocker(false);
    ASSERT_TRUE(Tap(runtime, "ScreenButton"));
    EXPECT_EQ(screenPresses, 2);
}

TEST_F(OverlayManagerViewTest, ADialogOpensAboveTheScreensAndItsButtonIsTheOneTapped) {
    int ok = 0;
    ConfirmDialog* dialog = host->OpenDialog({"ui_ok"}, {ButtonInfo("ui_ok", [&] { ++ok; })});
    ASSERT_NE(dialog, nullptr);
    // The dialog is destroyed after its button is pressed, so its end is watched through a Ref,
    // which then turns false, and not through the raw pointer.
    engine::Ref<ConfirmDialog> ref(dialog);
    runtime.StepSeconds(0.3);
    // The dialog's scrim covers the screen's button.
    ASSERT_TRUE(Tap(runtime, "ScreenButton"));
    EXPECT_EQ(screenPresses, 0);
    // Without a language table the button is named after its key.
    ASSERT_TRUE(Tap(runtime, "Ui_ok"));
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 120));
    // The tap that counted nothing under the scrim now counts 1, which shows that the scrim went
    // with the dialog.
    ASSERT_TRUE(Tap(runtime, "ScreenButton"));
    EXPECT_EQ(screenPresses, 1);
}

}  // namespace
