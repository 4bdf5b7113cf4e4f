// SPDX-License-Identifier: MIT
#include "app/boot/LoadingBar.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UIObjects.h"

namespace {

// Checks how the loading bar fills its row with cards and lights them over simulated time. Each
// test builds a bar of a chosen width through Make, sets a load fraction and steps the runtime's
// clock, so the timings don't depend on real time. With the 40-unit cards and 10-unit spacing used
// here, a width of 1000 gives a row of 20 cards.
class LoadingBarTest : public ::testing::Test {
  protected:
    LoadingBarTest() {
        engine::Screen::SetSize(1080, 1920);
        runtime.clock().SetTargetFrameRate(60);
        runtime.world().RegisterTemplate("Card", [](engine::GameObject& root) {
            engine::EnsureRectTransform(root).SetSizeDelta({40, 60});
            root.AddComponent<engine::Animator>().SetEnabled(false);
        });
        auto& canvas = engine::CreateUIObject("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        rect = &engine::CreateUIObject("Bar", &canvas.gameObject());
    }
    ~LoadingBarTest() override { runtime.Shutdown(); }

    // A bar of the given width with 10 units of spacing between 40-unit cards.
    LoadingBar& Make(float width) {
        rect->SetSizeDelta({width, 60});
        rect->gameObject().AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(10);
        auto& bar = rect->gameObject().AddComponent<LoadingBar>();
        bar.loadingCardPrefab = engine::Template{"Card"};
        // One frame lets the bar build its row and light its first card, so callers get a bar that
        // is ready to check.
        runtime.Step();
        return bar;
    }

    engine::Runtime runtime;
    engine::RectTransform* rect = nullptr;
};

struct RowCase {
    float width;
    std::size_t cards;
};

class Rows : public LoadingBarTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Rows, HoldAsManyCardsAsFitWithTheirSpacingAndAtLeastOne) {
    EXPECT_EQ(Make(GetParam().width).loadingCards.size(), GetParam().cards);
}

// The counts follow from 40 + 10 = 50 units per card, with the last card's spacing counted too:
// 1000 / 50 is 20, and 1049 / 50 is 20.98, still 20. Widths 30 and 0 would give none, so the
// minimum of one applies.
INSTANTIATE_TEST_SUITE_P(Widths, Rows,
                         ::testing::Values(RowCase{1000, 20}, RowCase{1049, 20}, RowCase{30, 1},
                                           RowCase{0, 1}));

TEST_F(LoadingBarTest, TheFirstCardLightsBeforeAnyProgress) {
    LoadingBar& bar = Make(1000);
    EXPECT_EQ(bar.litCount(), 1);
    runtime.StepSeconds(1);
    EXPECT_EQ(bar.litCount(), 1);
}

TEST_F(LoadingBarTest, HalfTheFractionLightsCardsZeroToTenOneEveryTenthOfASecond) {
    LoadingBar& bar = Make(1000);
    bar.SetLoadPercentage(0.5f);
    // Half of 20 is 10, used as the last card index to light, so 11 cards are lit in the end.
    EXPECT_EQ(bar.currentLoadTotal, 10);
    // The first card is already lit; four more follow at 0.1, 0.2, 0.3 and 0.4 s. Stopping midway
    // between two cards keeps frame rounding from changing the count.
    runtime.StepSeconds(0.45);
    EXPECT_EQ(bar.litCount(), 5);
    runtime.StepSeconds(2);
    EXPECT_EQ(bar.litCount(), 11);
}

TEST_F(LoadingBarTest, AFullRowTakesAtLeastTwoSecondsHoweverFastTheFractionArrives) {
    LoadingBar& bar = Make(1000);
    // A fraction above 1 must still light no more than the 20 cards in the row.
    bar.SetLoadPercentage(1.7f);
    // The 19 cards after the first need about 1.9 s, so one is still missing at 1.85 s and none at
    // 2.15 s.
    runtime.StepSeconds(1.85);
    EXPECT_LT(bar.litCount(), 20);
    runtime.StepSeconds(0.3);
    EXPECT_EQ(bar.litCount(), 20);
}

TEST_F(LoadingBarTest, FinishingSetsTheScreensCompleteTrigger) {
    auto controller = std::make_shared<engine::AnimatorController>("Screen");
    controller->AddTrigger("Complete");
    controller->AddState("Loading", 1)
        .AddTransition("Done")
        .When(engine::AnimatorConditionMode::If, "Complete");
    controller->AddState("Done", 1);
    auto& screen = engine::GameObject::Create("Screen")->AddComponent<engine::Animator>();
    screen.SetController(controller);
    LoadingBar& bar = Make(1000);
    bar.screenAnimation = &screen;
    bar.FinishLoad();
    // Gives the animator frames in which to see the trigger and move to "Done".
    runtime.StepFrames(2);
    EXPECT_EQ(screen.currentStateName(), "Done");
}

}  // namespace
