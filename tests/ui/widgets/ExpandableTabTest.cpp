// SPDX-License-Identifier: MIT
#include "ui/widgets/ExpandableTab.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/widgets/ExpandableTabSetHieght.h"
#include "ui/widgets/ScrollContentCenterer.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::Clip;
using widgets_test::WidgetTest;

// Checks a section whose content rectangle grows and shrinks between a closed and an open height,
// and a helper component that takes the open height from a grid. Section builds the header and
// stores its rectangle in content; Grid hangs its cells below that rectangle, so Section has to be
// called first. ToggleMenu starts the animation and the runtime's steps carry it on, which is why
// the tests step part of the way to look at it midway and further to see its end.
class ExpandableTabTest : public WidgetTest {
  protected:
    ExpandableTab& Section() {
        RectTransform& header = Rect("Section", {1000, 120});
        content = &Rect("Content", {1000, 120}, &header.gameObject());
        auto& tab = header.gameObject().AddComponent<ExpandableTab>();
        tab.expandedObject = content;
        tab.initialHeight = 120;
        tab.finalHeight = 520;
        // Both curves give the open share of the height: opening runs from 0 to 1 and closing from
        // 1 to 0. The height is 120 + share * 400.
        tab.openCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        tab.closeCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        // Lets the tab start before a test toggles it.
        runtime.Step();
        return tab;
    }
    RectTransform* content = nullptr;
};

TEST_F(ExpandableTabTest, OpeningAnimatesTheHeightAlongTheCurve) {
    ExpandableTab& tab = Section();
    tab.ToggleMenu();
    // The open state flips with the tap, ahead of the animation that follows it.
    EXPECT_TRUE(tab.IsOpen());
    EXPECT_TRUE(tab.inTransition);
    runtime.StepSeconds(0.25);
    // A share of 0.5 gives 120 + 0.5 * 400 = 320, so the whole animation takes about half a
    // second.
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
    // This tap comes while the section is still opening and is dropped. If it counted, the section
    // would end closed at 120.
    tab.ToggleMenu();
    runtime.StepSeconds(1);
    EXPECT_TRUE(tab.IsOpen());
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 520);
}

// The animation must not depend on the section being active. If it stopped halfway, inTransition
// would stay set and later taps would be ignored.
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
    // Capturing begins after the destruction, so the counts cover what the animation logs once its
    // rectangle is gone.
    engine::LogCapture log;
    runtime.StepSeconds(1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    // The early end has to clear the flag too, or the tab could not be toggled again.
    EXPECT_FALSE(tab.inTransition);
}

TEST_F(ExpandableTabTest, OpeningPlaysItsSoundAndAsksTheScrollViewToCentreIt) {
    AddSoundEffects();
    RectTransform& list = Rect("List", {1000, 1000});
    list.gameObject().AddComponent<engine::ScrollRect>();
    auto& centerer = list.gameObject().AddComponent<ScrollContentCenterer>();
    ExpandableTab& tab = Section();
    // The section joins the list after it has started, so the centerer has to be found later than
    // that.
    tab.transform().SetParent(&list, false);
    tab._onExpandAudioClip = Clip("open");
    tab._onColapseAudioClip = Clip("close");
    tab.ToggleMenu();
    EXPECT_TRUE(centerer.isCheckingForDrag);
    // Waits for the opening to finish; a second toggle during it would be ignored and play no
    // sound.
    runtime.StepSeconds(1);
    tab.ToggleMenu();
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(audio->played[0].clip, "open");
    EXPECT_EQ(audio->played[1].clip, "close");
}

class SetHeightTest : public ExpandableTabTest {
  protected:
    // Lays the cells out in two columns of 100 x 100, so the height is 100 for each row begun: 5
    // cells make 3 rows and 300 units.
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
    // The header's closed height is added to that of the grid, which leaves room for both.
    EXPECT_FLOAT_EQ(tab.finalHeight, 300 + 120);
}

TEST_F(SetHeightTest, AGridAlreadyLaidOutStillGivesItsHeight) {
    ExpandableTab& tab = Section();
    engine::GridLayoutGroup& grid = Grid(4);
    runtime.StepFrames(2);
    // Confirms that the layout is settled before the setter is added, so the setter cannot count
    // on a first layout pass still to come.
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
    // No cells means no rows: 0 + 120, and opening changes nothing visible.
    EXPECT_FLOAT_EQ(tab.finalHeight, 120);
}

}  // namespace
