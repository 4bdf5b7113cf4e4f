// SPDX-License-Identifier: MIT
#include "ui/shell/ConfirmDialogView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/ViewTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/ShellTemplates.h"

namespace {

using view_test::ScreenRect;
using view_test::Tap;
using view_test::WindowSize;

// The real confirm dialog, made from its template over the whole canvas.
class ConfirmDialogViewTest : public widgets_test::WidgetTest,
                              public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The templates must be registered before Open can make a dialog by name, and the screen size
    // is set first so that everything is laid out for the size under test.
    ConfirmDialogViewTest() {
        SetScreen(GetParam().width, GetParam().height);
        ui::shell::RegisterTemplates(runtime.world());
    }

    // Makes the dialog under the canvas and sets it up in raw mode. The texts then appear as
    // given, and each button is named by its label without blanks: "Debug proceed" becomes
    // "DebugProceed", the name the tests search for. The 0.3 seconds run before returning, so
    // callers measure and tap a dialog that has already been stepped.
    ConfirmDialog& Open(const std::string& text, const std::vector<ButtonInfo>& buttons) {
        engine::GameObject* made = engine::Instantiate(engine::Template{ui::shell::kConfirmDialogTemplate},
                                                       &canvasRect->gameObject());
        auto* dialog = made->GetComponent<ConfirmDialog>();
        dialog->SetupDialog({text}, buttons, true);
        runtime.StepSeconds(0.3);
        return *dialog;
    }
};

TEST_P(ConfirmDialogViewTest, TappingAButtonRunsItsActionAndTheDialogGoes) {
    int retried = 0;
    ConfirmDialog& dialog =
        Open("Something went wrong", {ButtonInfo("Retry", [&] { ++retried; }), ButtonInfo("Debug proceed")});
    // Taken while the dialog is alive, so that its destruction can be seen after the tap.
    engine::Ref<ConfirmDialog> ref(&dialog);
    EXPECT_EQ(dialog.dialogText->GetComponent<engine::Text>()->text(), "Something went wrong");
    ASSERT_TRUE(Tap(runtime, "Retry"));
    // No extra step is made between the tap and this check, so the action has to have run by the
    // time Tap returns, before the dialog is gone.
    EXPECT_EQ(retried, 1);
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 120));
}

TEST_P(ConfirmDialogViewTest, TheButtonsSitInARowOnThePanelBelowTheText) {
    ConfirmDialog& dialog = Open("Something went wrong", {ButtonInfo("Retry"), ButtonInfo("Debug proceed")});
    const engine::Rect panel = ScreenRect(*engine::GameObject::Find("Panel"));
    const engine::Rect text = ScreenRect(dialog.dialogText->gameObject());
    const engine::Rect retry = ScreenRect(*engine::GameObject::Find("Retry"));
    const engine::Rect proceed = ScreenRect(*engine::GameObject::Find("DebugProceed"));
    for (const engine::Rect& r : {text, retry, proceed}) EXPECT_TRUE(view_test::Inside(r, panel));
    EXPECT_FALSE(view_test::Overlap(retry, proceed));
    EXPECT_FALSE(view_test::Overlap(text, retry));
    // Buttons keep the order in which they were passed, the first one leftmost.
    EXPECT_LT(retry.xMax(), proceed.xMin());
    EXPECT_FLOAT_EQ(retry.y, proceed.y);
    // Centred: the space left and right of the row is the same.
    EXPECT_NEAR(retry.xMin() - panel.xMin(), panel.xMax() - proceed.xMax(), 1);
}

// Every test above runs once for each size in this list, so a layout change has to hold for all of
// them.
INSTANTIATE_TEST_SUITE_P(Windows, ConfirmDialogViewTest, view_test::PhoneAndWindowSizes(),
                         view_test::SizeName);

}  // namespace
