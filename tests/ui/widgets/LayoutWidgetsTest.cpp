// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/AnimatorController.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/DisableLayoutComponent.h"
#include "ui/widgets/PlayAnimationOnce.h"
#include "ui/widgets/SetAnimationBool.h"
#include "ui/widgets/TextCellView.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Checks small components that each do one job: setting an animator flag, freezing a layout after
// its first pass, or measuring a text. AnimatorFlagTest adds a helper for the controller that the
// flag tests share, while the other tests build their rectangles on the fixture's canvas. The
// delay and the layout pass need runtime steps; the flag setter and the text cell give their
// result within the call.
class LayoutWidgetsTest : public WidgetTest {};

// ---- Animator flags

class AnimatorFlagTest : public LayoutWidgetsTest {
  protected:
    // The tests call this before they add the component under test, so the animator is already on
    // the object by then. A single state without transitions will do, because the flags themselves
    // are what is read.
    engine::Animator& MakeAnimator(engine::GameObject& o) {
        auto controller = std::make_shared<engine::AnimatorController>("flags");
        controller->AddBool("Play").AddBool("ShowTip");
        controller->AddState("Idle");
        auto& animator = o.AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
};

TEST_F(AnimatorFlagTest, PlayAnimationOnceSetsPlayAfterItsDelay) {
    engine::GameObject* o = engine::GameObject::Create("Hint");
    engine::Animator& animator = MakeAnimator(*o);
    auto& once = o->AddComponent<PlayAnimationOnce>();
    once.delay = 0.5f;
    // The two waits enclose the delay: 0.4 s is short of 0.5 s, and 0.6 s is past it.
    runtime.StepSeconds(0.4);
    EXPECT_FALSE(animator.GetBool("Play"));
    runtime.StepSeconds(0.2);
    EXPECT_TRUE(animator.GetBool("Play"));
    EXPECT_TRUE(once.hasPlayed);
    o->SetActive(false);
    o->SetActive(true);
    // Hiding and showing the object puts the flag back to false. It is read before any further
    // step, so the delay has had no time to run again.
    EXPECT_FALSE(animator.GetBool("Play"));
}

TEST_F(AnimatorFlagTest, SetAnimationBoolSetsItsNamedFlag) {
    engine::GameObject* o = engine::GameObject::Create("Tips");
    engine::Animator& animator = MakeAnimator(*o);
    auto& setter = o->AddComponent<SetAnimationBool>();
    setter.boolName = "ShowTip";
    setter.SetBool(true);
    EXPECT_TRUE(animator.GetBool("ShowTip"));
    setter.SetBool(false);
    EXPECT_FALSE(animator.GetBool("ShowTip"));
}

// ---- Frozen layouts, text cells

TEST_F(LayoutWidgetsTest, DisableLayoutComponentFreezesTheFirstLayout) {
    RectTransform& row = Rect("Row", {600, 100});
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    RectTransform& a = Rect("A", {100, 100}, &row.gameObject());
    Rect("B", {100, 100}, &row.gameObject());
    row.gameObject().AddComponent<DisableLayoutComponent>();
    runtime.Step();
    // The group gets one layout pass to place its children and is then switched off.
    EXPECT_FALSE(group.enabled());
    const Vector2 placed = a.anchoredPosition();
    // A new child would make an enabled group lay out the row again and could shift A.
    Rect("C", {100, 100}, &row.gameObject());
    runtime.StepFrames(2);
    EXPECT_EQ(a.anchoredPosition(), placed);
}

TEST_F(LayoutWidgetsTest, ATextCellMeasuresTheTextItShows) {
    RectTransform& cell = Rect("Cell", {300, 50});
    auto& view = cell.gameObject().AddComponent<TextCellView>();
    view.text = &cell.gameObject().AddComponent<engine::Text>();
    const float one = view.GetPerferedHeight("one line");
    const float many = view.GetPerferedHeight("line\nline\nline\nline");
    // Measuring also puts the text into the cell, so the string measured last is the one left
    // showing.
    EXPECT_EQ(view.text->text(), "line\nline\nline\nline");
    EXPECT_GT(one, 0);
    // Four lines are compared with three times one line, which leaves slack for line spacing.
    EXPECT_GT(many, one * 3);
}

}  // namespace
