// SPDX-License-Identifier: MIT
#include "app/boot/LoadingScreenView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "tests/support/ViewTestSupport.h"
#include "ui/kit/Palette.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/ConfirmDialogView.h"
#include "ui/shell/ShellTemplates.h"

namespace {

using view_test::ScreenRect;
using view_test::WindowSize;

// The real loading screen, with a start-up dialog opened where the coordinator opens it.
class LoadingScreenViewTest : public ::testing::TestWithParam<WindowSize> {
  protected:
    // The window size and the templates go in before the screen is built, and one frame runs after
    // it, so each test measures a screen laid out at its own parameter's size.
    LoadingScreenViewTest() {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        runtime.clock().SetTargetFrameRate(60);
        ui::shell::RegisterTemplates(runtime.world());
        runtime.world().RegisterTemplate(kLoadingCardTemplate, BuildLoadingCard);
        parts = BuildLoadingScreen(*engine::GameObject::Create("LoadingCanvas"));
        runtime.Step();
    }
    // The screen size is static and outlives this fixture. It goes back to 1080 by 1920 once the
    // runtime is down, or the next test would start with the last parameter's size.
    ~LoadingScreenViewTest() override {
        runtime.Shutdown();
        engine::Screen::SetSize(1080, 1920);
    }

    // Builds the dialog under the loading screen's own dialog parent and fills it with two
    // buttons. The 0.3 seconds, about 18 frames at the rate of 60 set above, pass before the
    // caller measures anything.
    ConfirmDialog& OpenDialog() {
        engine::GameObject* made = engine::Instantiate(engine::Template{ui::shell::kConfirmDialogTemplate},
                                                       &parts.dialogs->gameObject());
        auto& dialog = *made->GetComponent<ConfirmDialog>();
        dialog.SetupDialog({"Something went wrong while starting the app."},
                           std::vector<ButtonInfo>{ButtonInfo("Retry"), ButtonInfo("Debug proceed")}, true);
        runtime.StepSeconds(0.3);
        return dialog;
    }

    engine::Runtime runtime;
    LoadingScreenParts parts;
};

TEST_P(LoadingScreenViewTest, AStartUpDialogLeavesTheWholeTitleInSight) {
    OpenDialog();
    const engine::Rect title = ScreenRect(*engine::GameObject::Find("Title"));
    const engine::Rect panel = ScreenRect(*engine::GameObject::Find("Panel"));
    EXPECT_FALSE(view_test::Overlap(title, panel));
    // No overlap alone would also hold for a title beside or below the panel. With y growing
    // upwards, this puts the title above it, and the next check keeps its top edge within the
    // window.
    EXPECT_GT(title.yMin(), panel.yMax());
    EXPECT_LE(title.yMax(), static_cast<float>(engine::Screen::height()));
}

TEST_P(LoadingScreenViewTest, TheBarsCardsLightInTheAccentAndTheScreenHidesWhenLoadingCompletes) {
    ASSERT_NE(parts.bar, nullptr);
    EXPECT_GT(parts.bar->loadingCards.size(), 1u);
    const engine::Rect bar = ScreenRect(parts.bar->gameObject());
    for (const auto& card : parts.bar->loadingCards) EXPECT_TRUE(view_test::Inside(ScreenRect(*card), bar));
    EXPECT_FALSE(view_test::Overlap(ScreenRect(parts.loadText->gameObject()), bar));
    // The load fraction runs to 1, so this is a full bar. The three seconds give the cards time to
    // light before each colour is compared.
    parts.bar->SetLoadPercentage(1);
    runtime.StepSeconds(3);
    for (const auto& card : parts.bar->loadingCards)
        EXPECT_EQ(card->GetComponent<engine::Image>()->color(), ui::kit::kAccent);
    parts.bar->FinishLoad();
    // The screen is looked up once and held by reference, because the condition goes on reading it
    // up to the frame in which it turns inactive.
    engine::Ref<engine::GameObject> screen(engine::GameObject::Find("LoadingScreen"));
    EXPECT_TRUE(runtime.StepUntil([&] { return !screen->activeSelf(); }, 600));
}

INSTANTIATE_TEST_SUITE_P(Windows, LoadingScreenViewTest, view_test::PhoneAndWindowSizes(),
                         view_test::SizeName);

}  // namespace
