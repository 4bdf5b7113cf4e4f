// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "core/coroutines/AnywhereCoroutine.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/AutoHideScrollHandle.h"
#include "ui/widgets/DisableLayoutComponent.h"
#include "ui/widgets/ExpandableTab.h"
#include "ui/widgets/ExpandableTabSetHieght.h"
#include "ui/widgets/InputFieldController.h"
#include "ui/widgets/MatchParticleEmitterToRect.h"
#include "ui/widgets/MatchSize.h"
#include "ui/widgets/MatchSizeSetter.h"
#include "ui/widgets/PlayAnimationOnce.h"
#include "ui/widgets/PositionControlsVisibility.h"
#include "ui/widgets/ScrollContentCenterer.h"
#include "ui/widgets/SetAnimationBool.h"
#include "ui/widgets/TextCellView.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using widgets_test::Clip;
using widgets_test::WidgetTest;

class LayoutWidgetsTest : public WidgetTest {
  protected:
    RectTransform& Rect(const std::string& name, Vector2 size, engine::GameObject* parent = nullptr) {
        RectTransform& r = engine::CreateUIObject(name, parent ? parent : &canvasRect->gameObject());
        r.SetSizeDelta(size);
        return r;
    }
    engine::PointerEventData event{nullptr};
};

// ---- Expandable sections

class ExpandableTabTest : public LayoutWidgetsTest {
  protected:
    ExpandableTab& Section() {
        RectTransform& header = Rect("Section", {1000, 120});
        content = &Rect("Content", {1000, 120}, &header.gameObject());
        auto& tab = header.gameObject().AddComponent<ExpandableTab>();
        tab.expandedObject = content;
        tab.initialHeight = 120;
        tab.finalHeight = 520;
        tab.openCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        tab.closeCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        runtime.Step();
        return tab;
    }
    RectTransform* content = nullptr;
};

TEST_F(ExpandableTabTest, OpeningAnimatesTheHeightAlongTheCurve) {
    ExpandableTab& tab = Section();
    tab.ToggleMenu();
    EXPECT_TRUE(tab.IsOpen());
    EXPECT_TRUE(tab.inTransition);
    runtime.StepSeconds(0.25);
    EXPECT_NEAR(content->sizeDelta().y, 320, 10);
    EXPECT_EQ(content->sizeDelta().x, 1000);
    runtime.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 520);
    EXPECT_FALSE(tab.inTransition);
    tab.ToggleMenu();
    runtime.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 120);
    EXPECT_FALSE(tab.IsOpen());
}

TEST_F(ExpandableTabTest, TwoTapsWithinTheDurationToggleOnce) {
    ExpandableTab& tab = Section();
    tab.ToggleMenu();
    runtime.StepSeconds(0.2);
    tab.ToggleMenu();
    runtime.StepSeconds(1);
    EXPECT_TRUE(tab.IsOpen());
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 520);
}

TEST_F(ExpandableTabTest, TheAnimationFinishesWhileTheSectionIsHidden) {
    ExpandableTab& tab = Section();
    tab.ToggleMenu();
    runtime.Step();
    tab.gameObject().SetActive(false);
    runtime.StepSeconds(1);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 520);
    EXPECT_FALSE(tab.inTransition);
}

TEST_F(ExpandableTabTest, ADestroyedRectangleEndsTheAnimationQuietly) {
    ExpandableTab& tab = Section();
    tab.ToggleMenu();
    runtime.Step();
    engine::Destroy(content->gameObject());
    engine::LogCapture log;
    runtime.StepSeconds(1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    EXPECT_FALSE(tab.inTransition);
}

TEST_F(ExpandableTabTest, OpeningPlaysItsSoundAndAsksTheScrollViewToCentreIt) {
    engine::GameObject* s = engine::GameObject::Create("SFX");
    s->AddComponent<SFXManager>()._audioSource = &s->AddComponent<engine::AudioSource>();
    RectTransform& list = Rect("List", {1000, 1000});
    list.gameObject().AddComponent<engine::ScrollRect>();
    auto& centerer = list.gameObject().AddComponent<ScrollContentCenterer>();
    ExpandableTab& tab = Section();
    tab.transform().SetParent(&list, false);
    tab._onExpandAudioClip = Clip("open");
    tab._onColapseAudioClip = Clip("close");
    tab.ToggleMenu();
    EXPECT_TRUE(centerer.isCheckingForDrag);
    runtime.StepSeconds(1);
    tab.ToggleMenu();
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(audio->played[0].clip, "open");
    EXPECT_EQ(audio->played[1].clip, "close");
}

class SetHeightTest : public ExpandableTabTest {
  protected:
    engine::GridLayoutGroup& Grid(int cells) {
        RectTransform& g = Rect("Grid", {1000, 0}, &content->gameObject());
        auto& grid = g.gameObject().AddComponent<engine::GridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(2);
        for (int i = 0; i < cells; ++i) Rect("Cell" + std::to_string(i), {100, 100}, &g.gameObject());
        return grid;
    }
};

TEST_F(SetHeightTest, TheSectionOpensToTheGridsHeight) {
    ExpandableTab& tab = Section();
    engine::GridLayoutGroup& grid = Grid(5);
    auto& setter = tab.gameObject().AddComponent<ExpandableTabSetHieght>();
    setter.layoutGroup = &grid;
    runtime.Step();
    EXPECT_FLOAT_EQ(tab.finalHeight, 300 + 120);
}

TEST_F(SetHeightTest, AGridAlreadyLaidOutStillGivesItsHeight) {
    ExpandableTab& tab = Section();
    engine::GridLayoutGroup& grid = Grid(4);
    runtime.StepFrames(2);
    ASSERT_FLOAT_EQ(grid.preferredHeight(), 200);
    auto& setter = tab.gameObject().AddComponent<ExpandableTabSetHieght>();
    setter.layoutGroup = &grid;
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(tab.finalHeight, 200 + 120);
}

TEST_F(SetHeightTest, AnEmptyGridOpensToTheClosedHeight) {
    ExpandableTab& tab = Section();
    engine::GridLayoutGroup& grid = Grid(0);
    auto& setter = tab.gameObject().AddComponent<ExpandableTabSetHieght>();
    setter.layoutGroup = &grid;
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(tab.finalHeight, 120);
}

// ---- Centring a child in a scroll view

class CentererTest : public LayoutWidgetsTest {
  protected:
    // A full-screen vertical list with 5000 units of content (3080 to scroll) and a marker at the
    // screen centre; the canvas has 1.25 pixels a unit.
    CentererTest() {
        RectTransform& view = Stretched("List");
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        RectTransform& c = engine::CreateUIObject("Content", &view.gameObject());
        c.SetAnchorMin({0, 1});
        c.SetAnchorMax({1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, 5000});
        scroll->SetContent(&c);
        content = &c;
        centerer = &view.gameObject().AddComponent<ScrollContentCenterer>();
        marker = &engine::CreateUIObject("ScreenCenter", &canvasRect->gameObject());
        centerer->screenCenter = marker;
    }
    RectTransform& Child(float fromTop) {
        RectTransform& child = engine::CreateUIObject("Child", &content->gameObject());
        child.SetAnchorMin({0.5f, 1});
        child.SetAnchorMax({0.5f, 1});
        child.SetAnchoredPosition({0, -fromTop});
        return child;
    }
    bool Running() {
        return centerer->adjustCoroutine && runtime.routines().IsRunning(centerer->adjustCoroutine);
    }

    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* marker = nullptr;
    ScrollContentCenterer* centerer = nullptr;
};

TEST_F(CentererTest, ScrollsUntilTheChildReachesTheMarker) {
    runtime.Step();
    RectTransform& child = Child(3000);
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(2);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(centerer->isCheckingForDrag);
    // One step is 1/60 of the range, about 64 pixels.
    EXPECT_NEAR(child.position().y, marker->position().y, 70);
    EXPECT_GE(child.position().y, marker->position().y);
}

TEST_F(CentererTest, AChildAlreadyAtTheMarkerEndsAfterTheDelayWithoutScrolling) {
    runtime.Step();
    RectTransform& child = Child(960);
    const float before = scroll->verticalNormalizedPosition();
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(0.05);
    EXPECT_TRUE(Running());
    runtime.StepSeconds(0.1);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), before);
}

TEST_F(CentererTest, DraggingByHandStopsTheCentring) {
    runtime.Step();
    RectTransform& child = Child(3000);
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(0.3);
    centerer->OnDrag(event);
    EXPECT_TRUE(centerer->didDrag);
    runtime.Step();
    const float stopped = scroll->verticalNormalizedPosition();
    runtime.StepSeconds(1);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), stopped);
    EXPECT_GT(stopped, 0.4f);
}

TEST_F(CentererTest, TheEndOfTheRangeStopsExactlyThere) {
    runtime.Step();
    RectTransform& child = Child(4990);
    scroll->SetVelocity({0, 50});
    centerer->AdjustPivotToCenterChild(&child);
    runtime.StepSeconds(3);
    EXPECT_FALSE(Running());
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(CentererTest, SetVNPMovesTheList) {
    runtime.Step();
    centerer->SetVNP(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
}

// ---- Scroll handle

TEST_F(CentererTest, TheHandleFadesOnlyOnceTheListHasSlowed) {
    auto& hide = scroll->gameObject().AddComponent<AutoHideScrollHandle>();
    hide.scrollHandle = &Rect("Handle", {10, 100}).gameObject().AddComponent<engine::Image>();
    hide.startColor = Color(1, 1, 1, 1);
    hide.endColor = Color(1, 1, 1, 0);
    runtime.Step();
    hide.OnBeginDrag(event);
    hide.OnEndDrag(event);
    scroll->SetVelocity({0, 100});
    runtime.StepSeconds(0.5);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
    runtime.StepSeconds(3);
    EXPECT_EQ(hide.scrollHandle->color(), hide.endColor);
    hide.OnBeginDrag(event);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
    EXPECT_TRUE(hide.isDragging);
}

TEST_F(CentererTest, ANewDragDuringTheFadeRestoresTheHandle) {
    auto& hide = scroll->gameObject().AddComponent<AutoHideScrollHandle>();
    hide.scrollHandle = &Rect("Handle", {10, 100}).gameObject().AddComponent<engine::Image>();
    hide.endColor = Color(1, 1, 1, 0);
    runtime.Step();
    hide.OnEndDrag(event);
    runtime.StepSeconds(0.5);
    EXPECT_LT(hide.scrollHandle->color().a, 1);
    hide.OnBeginDrag(event);
    runtime.StepSeconds(2);
    EXPECT_EQ(hide.scrollHandle->color(), hide.startColor);
}

// ---- Size matching

struct MatchCase {
    const char* label;
    bool width, height;
    Vector2 expected;
};

class MatchSizeCases : public LayoutWidgetsTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchSizeCases, CopyOnlyTheChosenSides) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchWidth = GetParam().width;
    match.matchHeight = GetParam().height;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, MatchSizeCases,
                         ::testing::Values(MatchCase{"Neither", false, false, {10, 20}},
                                           MatchCase{"Width", true, false, {300, 20}},
                                           MatchCase{"Height", false, true, {10, 700}},
                                           MatchCase{"Both", true, true, {300, 700}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LayoutWidgetsTest, MatchSizeFollowsEveryFrameOnlyWhenAskedTo) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchWidth = true;
    runtime.Step();
    target.SetSizeDelta({500, 700});
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().x, 300);
    match.executeAtRuntime = true;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().x, 500);
}

TEST_F(LayoutWidgetsTest, MatchSizeSetterRunsItsTargetOnce) {
    RectTransform& target = Rect("Target", {300, 700});
    RectTransform& own = Rect("Own", {10, 20});
    auto& match = own.gameObject().AddComponent<MatchSize>();
    match.matchObject = &target;
    match.matchHeight = true;
    match.SetEnabled(false);
    auto& setter = engine::GameObject::Create("Setter")->AddComponent<MatchSizeSetter>();
    setter.targetObj = &match;
    runtime.Step();
    EXPECT_EQ(own.sizeDelta().y, 700);
    target.SetSizeDelta({300, 100});
    runtime.StepFrames(2);
    EXPECT_EQ(own.sizeDelta().y, 700);
    EXPECT_TRUE(setter.isSet);
}

// ---- Search field

class InputFieldControllerTest : public LayoutWidgetsTest {
  protected:
    InputFieldControllerTest() {
        RectTransform& f = Rect("SearchField", {600, 80});
        f.gameObject().AddComponent<engine::Image>();
        field = &f.gameObject().AddComponent<engine::InputField>();
        field->SetTextComponent(
            &Rect("Text", {600, 80}, &f.gameObject()).gameObject().AddComponent<engine::Text>());
        controller = &f.gameObject().AddComponent<InputFieldController>();
        controller->cancelButton = engine::GameObject::Create("Clear", &f.gameObject());
        controller->placeholderText = engine::GameObject::Create("Placeholder", &f.gameObject());
        field->onValueChanged.AddListener([this](const std::string&) { controller->EvaulateString(); });
        runtime.Step();
    }
    engine::InputField* field = nullptr;
    InputFieldController* controller = nullptr;
};

TEST_F(InputFieldControllerTest, TheClearButtonShowsWhileThereIsText) {
    field->SetText("Zeta");
    EXPECT_TRUE(controller->cancelButton->activeSelf());
    EXPECT_FALSE(controller->placeholderText->activeSelf());
    field->SetText("");
    EXPECT_FALSE(controller->cancelButton->activeSelf());
    EXPECT_TRUE(controller->placeholderText->activeSelf());
}

TEST_F(InputFieldControllerTest, ClearingKeepsTheFieldFocused) {
    field->SetText("Zeta");
    controller->ClearText();
    runtime.Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(controller->cancelButton->activeSelf());
}

TEST_F(InputFieldControllerTest, LeavingTheScreenEmptiesTheField) {
    field->SetText("Zeta");
    controller->gameObject().SetActive(false);
    EXPECT_EQ(field->text(), "");
}

// ---- Animator flags

class AnimatorFlagTest : public LayoutWidgetsTest {
  protected:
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
    runtime.StepSeconds(0.4);
    EXPECT_FALSE(animator.GetBool("Play"));
    runtime.StepSeconds(0.2);
    EXPECT_TRUE(animator.GetBool("Play"));
    EXPECT_TRUE(once.hasPlayed);
    o->SetActive(false);
    o->SetActive(true);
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

// ---- Fading controls, frozen layouts, text cells

struct VisibilityCase {
    float y, distance, alpha;
};

class VisibilityCases : public LayoutWidgetsTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityCases, FadeInWithTheScrolledDistance) {
    RectTransform& content = Rect("Content", {100, 100});
    content.SetAnchoredPosition({0, GetParam().y});
    RectTransform& controls = Rect("Controls", {100, 100});
    auto& image = controls.gameObject().AddComponent<engine::Image>();
    auto& visibility = controls.gameObject().AddComponent<PositionControlsVisibility>();
    visibility.contentObj = &content;
    visibility.distanceToFull = GetParam().distance;
    visibility.clearColor = Color(1, 1, 1, 0);
    visibility.fullColor = Color(1, 1, 1, 1);
    runtime.Step();
    visibility.UpdateVisibility();
    EXPECT_NEAR(image.color().a, GetParam().alpha, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Positions, VisibilityCases,
                         ::testing::Values(VisibilityCase{0, 400, 0}, VisibilityCase{100, 400, 0.25f},
                                           VisibilityCase{800, 400, 1}, VisibilityCase{-50, 400, 0},
                                           VisibilityCase{10, 0, 1}, VisibilityCase{0, 0, 0}));

TEST_F(LayoutWidgetsTest, ARecycledListsContentIsItsVerticalLayout) {
    RectTransform& list = Rect("List", {100, 400});
    RectTransform& inner = Rect("Content", {100, 1000}, &list.gameObject());
    inner.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    inner.SetAnchoredPosition({0, 200});
    auto& image = list.gameObject().AddComponent<engine::Image>();
    auto& visibility = list.gameObject().AddComponent<PositionControlsVisibility>();
    visibility.isRecycledList = true;
    visibility.clearColor = Color(1, 1, 1, 0);
    runtime.Step();
    EXPECT_EQ(visibility.contentObj.get(), &inner);
    visibility.UpdateVisibility();
    EXPECT_NEAR(image.color().a, 0.5f, 1e-5);
}

TEST_F(LayoutWidgetsTest, DisableLayoutComponentFreezesTheFirstLayout) {
    RectTransform& row = Rect("Row", {600, 100});
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    RectTransform& a = Rect("A", {100, 100}, &row.gameObject());
    Rect("B", {100, 100}, &row.gameObject());
    row.gameObject().AddComponent<DisableLayoutComponent>();
    runtime.Step();
    EXPECT_FALSE(group.enabled());
    const Vector2 placed = a.anchoredPosition();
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
    EXPECT_EQ(view.text->text(), "line\nline\nline\nline");
    EXPECT_GT(one, 0);
    EXPECT_GT(many, one * 3);
}

// ---- Particle emitters

struct EmitterCase {
    const char* label;
    MatchParticleEmitterToRect::shapeType shape;
    bool width, height;
    float radius;
    engine::Vector3 scale;
};

class EmitterCases : public LayoutWidgetsTest, public ::testing::WithParamInterface<EmitterCase> {};

TEST_P(EmitterCases, TakeTheirSizeFromTheRectangle) {
    const EmitterCase& c = GetParam();
    RectTransform& rect = Rect("Sparkles", {300, 200});
    auto& emitter = rect.gameObject().AddComponent<engine::ParticleSystem>();
    emitter.shape().scale = {7, 8, 9};
    auto& match = rect.gameObject().AddComponent<MatchParticleEmitterToRect>();
    match.shape = c.shape;
    match.matchWidth = c.width;
    match.matchHeight = c.height;
    match.widthOffset = 10;
    match.heightOffset = -20;
    runtime.Step();
    EXPECT_FLOAT_EQ(emitter.shape().radius, c.radius);
    EXPECT_EQ(emitter.shape().scale, c.scale);
}

using Shape = MatchParticleEmitterToRect::shapeType;
INSTANTIATE_TEST_SUITE_P(Shapes, EmitterCases,
                         ::testing::Values(EmitterCase{"Edge", Shape::Edge, false, false, 160, {7, 8, 9}},
                                           EmitterCase{"BoxBoth", Shape::Box, true, true, 1, {310, 180, 0}},
                                           EmitterCase{"BoxWidth", Shape::Box, true, false, 1, {310, 8, 0}},
                                           EmitterCase{"BoxNeither", Shape::Box, false, false, 1, {7, 8, 9}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LayoutWidgetsTest, AnEmitterMatcherWithoutAnEmitterDoesNothing) {
    RectTransform& rect = Rect("Plain", {300, 200});
    auto& match = rect.gameObject().AddComponent<MatchParticleEmitterToRect>();
    match.executeAtRuntime = true;
    runtime.StepFrames(2);
    EXPECT_EQ(rect.sizeDelta(), Vector2(300, 200));
}

}  // namespace
