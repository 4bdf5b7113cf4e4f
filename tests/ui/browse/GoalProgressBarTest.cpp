// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/ui/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/browse/GoalProgressBar.h"

namespace {

using engine::Vector2;
using widgets_test::ExpectColor;

// Runs a goal progress bar through instant and animated updates and checks the fill, colours,
// icon, progress text, animator flag and collapsed size. The fixture builds the bar with its child
// widgets, and the tests step the runtime once before the first update. Animated updates are
// routines started on the bar itself; the tests advance the clock and read the widgets midway and
// after the end. A completion callback adds to a shared counter, which shows when the bar reports.
std::shared_ptr<engine::packages::Sprite> Sprite(const std::string& name, int size) {
    return std::make_shared<engine::packages::Sprite>(
        name, std::make_shared<engine::packages::Texture2D>(name, size, size));
}

// A bar as the screens make one: icon, fill with a child image, progress text, and optionally an
// animator with the flag "Active" and a fade group for an overlay entry.
class GoalBarTest : public widgets_test::WidgetTest {
  protected:
    // Nothing here assigns m_Animator, so the bar has to find the animator itself; the tests read
    // it after their first step. The fade group goes on before the bar, so an overlay bar has it
    // from the start.
    GoalProgressBar& Bar(bool withAnimator = false, bool overlayEntry = false) {
        engine::RectTransform& rect = engine::CreateUIObject("Bar", &canvasRect->gameObject());
        rect.SetAnchorMin({0, 0.5f});
        rect.SetAnchorMax({1, 0.5f});
        // The anchors span the parent's width but meet at half its height, so a delta of 0 means
        // full width while 180 is the height itself.
        rect.SetSizeDelta({0, 180});
        if (overlayEntry) rect.gameObject().AddComponent<engine::CanvasGroup>();
        auto& bar = rect.gameObject().AddComponent<GoalProgressBar>();
        bar.isGoalsOverlay = overlayEntry;
        bar.goalIcon =
            &engine::CreateUIObject("Icon", &rect.gameObject()).gameObject().AddComponent<engine::Image>();
        engine::RectTransform& fill = engine::CreateUIObject("Fill", &rect.gameObject());
        bar.fillbar = &fill.gameObject().AddComponent<engine::Image>();
        bar.fillbar->SetType(engine::Image::Type::Filled);
        child =
            &engine::CreateUIObject("Glow", &fill.gameObject()).gameObject().AddComponent<engine::Image>();
        auto& text =
            engine::CreateUIObject("Progress", &rect.gameObject()).gameObject().AddComponent<engine::Text>();
        text.SetFontSize(40);
        bar.progressText = &text;
        // Index 0 is the icon of an unfinished goal, index 1 that of a finished one. The different
        // sizes let a test see that the icon is resized to its sprite, 80 by 80 when complete.
        bar.goalSprites = {Sprite("unfinished", 60), Sprite("complete", 80)};
        // A straight curve makes the fill follow time, so one second into the two-second animation
        // it is near half.
        bar.fillCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        if (withAnimator) {
            auto graph = std::make_shared<engine::AnimatorController>("Goal");
            graph->AddBool("Active");
            graph->AddState("Idle");
            rect.gameObject().AddComponent<engine::Animator>().SetController(graph);
        }
        // The count outlives the fixture: bars still report when the run shuts down.
        bar.AddBarMotionCompleteCallback([count = completions] { ++*count; });
        return bar;
    }
    engine::Image* child = nullptr;
    std::shared_ptr<int> completions = std::make_shared<int>(0);
};

TEST_F(GoalBarTest, TwelveOfTwelveEndsCompleteWithTheFlagSet) {
    GoalProgressBar& bar = Bar(true);
    runtime.Step();
    bar.StartRoutine(bar.UpdateProgressBar(12, 12, false));
    // Read before any further step: the routine writes the text as it starts, not when the fill
    // arrives.
    EXPECT_EQ(bar.progressText->text(), "12<size=30>/12</size>");
    runtime.StepSeconds(1);
    // Going from nothing to 12 of 12, the fill should be near 0.5 here; the wide band leaves room
    // for frame timing.
    EXPECT_GT(bar.fillbar->fillAmount(), 0.3f);
    EXPECT_LT(bar.fillbar->fillAmount(), 0.7f);
    EXPECT_FALSE(bar.m_Animator->GetBool("Active"));
    runtime.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bar.fillbar->fillAmount(), 1);
    EXPECT_TRUE(bar.m_Animator->GetBool("Active"));
    ExpectColor(bar.fillbar->color(), bar.completedGoalColor);
    ExpectColor(child->color(), bar.completedGoalColor);
    EXPECT_EQ(bar.goalIcon->sprite(), bar.goalSprites[1]);
    EXPECT_EQ(bar.goalIcon->rectTransform().sizeDelta(), Vector2(80, 80));
    EXPECT_EQ(bar.goal_progress, 12);
    EXPECT_EQ(bar.goal_total, 12);
    EXPECT_EQ(*completions, 1);
}

TEST_F(GoalBarTest, ProgressTextAndCompletionRule) {
    EXPECT_EQ(GoalProgressBar::ProgressText(3, 12, 30), "3<size=30>/12</size>");
    // Zero of zero is equal on both sides but must not count as finished, or a set without cards
    // would look complete.
    EXPECT_FALSE(GoalProgressBar::IsComplete(0, 0));
    EXPECT_FALSE(GoalProgressBar::IsComplete(4, 10));
    EXPECT_TRUE(GoalProgressBar::IsComplete(10, 10));
}

TEST_F(GoalBarTest, NoCardsShowsAnEmptyFillNotAFinishedOne) {
    GoalProgressBar& bar = Bar();
    runtime.Step();
    bar.UpdateProgressBarInstantly(0, 0);
    EXPECT_FLOAT_EQ(bar.fillbar->fillAmount(), 0);
    ExpectColor(bar.fillbar->color(), bar.incompleteGoalColor);
    EXPECT_EQ(bar.goalIcon->sprite(), bar.goalSprites[0]);
    // And animating to and from nothing keeps numbers in the fill.
    bar.StartRoutine(bar.UpdateProgressBar(0, 0, false));
    runtime.StepSeconds(2.1);
    EXPECT_FLOAT_EQ(bar.fillbar->fillAmount(), 0);
    bar.StartRoutine(bar.UpdateProgressBar(2, 4, false));
    // The start fraction comes from 0 of 0, where a plain division would give NaN. One second in,
    // the fill should lie between 0 and the target of 0.5.
    runtime.StepSeconds(1);
    EXPECT_FALSE(std::isnan(bar.fillbar->fillAmount()));
    EXPECT_GT(bar.fillbar->fillAmount(), 0);
}

TEST_F(GoalBarTest, AnOverlayEntryCollapsesWithoutCardsAndOpensAgainWithThem) {
    GoalProgressBar& bar = Bar(false, true);
    runtime.Step();
    auto* group = bar.GetComponent<engine::CanvasGroup>();
    bar.UpdateProgressBarInstantly(0, 0);
    EXPECT_FALSE(bar.isOpen);
    // The vertical anchors coincide, so the collapsed height is -20 itself; x stays 0 and the
    // width still follows the parent.
    EXPECT_EQ(bar.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(0, -20));
    EXPECT_EQ(group->alpha(), 0);
    bar.UpdateProgressBarInstantly(1, 5);
    EXPECT_TRUE(bar.isOpen);
    EXPECT_EQ(bar.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(0, 180));
    EXPECT_EQ(group->alpha(), 1);
    // Animated: a second to close, ending on the collapsed size.
    bar.StartRoutine(bar.UpdateProgressBar(0, 0, false));
    runtime.StepSeconds(0.5);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_GT(group->alpha(), 0);
    runtime.StepSeconds(0.6);
    EXPECT_EQ(bar.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(0, -20));
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(GoalBarTest, ChangeByOneAnimatesOverTwoSecondsThenTellsItsListeners) {
    GoalProgressBar& bar = Bar(true);
    runtime.Step();
    bar.UpdateProgressBarInstantly(4, 10);
    // Raised by hand, since 4 of 10 does not finish the goal; the change must lower it as soon as
    // it starts.
    bar.m_Animator->SetBool("Active", true);
    bar.ChangeGoalByAmount(1);
    EXPECT_FALSE(bar.m_Animator->GetBool("Active"));
    EXPECT_EQ(bar.progressText->text(), "5<size=30>/10</size>");
    runtime.StepSeconds(1.9);
    // A count of 0 also shows that the instant update did not report. The stored progress stays at
    // 4 until the animation ends, between 1.9 and 2.1 seconds.
    EXPECT_EQ(*completions, 0);
    EXPECT_EQ(bar.goal_progress, 4);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(bar.goal_progress, 5);
    EXPECT_FLOAT_EQ(bar.fillbar->fillAmount(), 0.5f);
}

TEST_F(GoalBarTest, AScanEffectFloatsThePointsAndShrinksTheTextBackInASecond) {
    runtime.world().RegisterTemplate("Points", [](engine::GameObject& root) {
        engine::EnsureRectTransform(root);
        root.AddComponent<engine::Text>();
    });
    GoalProgressBar& bar = Bar();
    bar.floatingTextPrefab = engine::Template{"Points"};
    runtime.Step();
    bar.UpdateProgressBarInstantly(3, 10);
    bar.StartRoutine(bar.UpdateProgressBar(4, 10, true));
    engine::GameObject* points = engine::GameObject::Find("Points");
    ASSERT_TRUE(points);
    // The label is the gain over the stored progress: 4 minus 3.
    EXPECT_EQ(points->GetComponent<engine::Text>()->text(), "+1");
    EXPECT_GT(bar.progressText->fontSize(), 70);
    runtime.StepSeconds(0.5);
    EXPECT_LT(bar.progressText->fontSize(), 70);
    EXPECT_GT(bar.progressText->fontSize(), 40);
    runtime.StepSeconds(0.55);
    EXPECT_EQ(bar.progressText->fontSize(), 40);
}

}  // namespace
