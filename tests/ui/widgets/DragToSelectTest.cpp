// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScriptedInput.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/DragToSelect.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::ExpectColor;
using widgets_test::WidgetTest;

// Builds a pager with a left and a right neighbour page, drives it with queued touches or direct
// calls, and checks its events, content position and alphas. The constructor wires the objects and
// leaves the measuring to the pager's start, so the tests step the runtime before they drive it.
// Each listener appends a word to events, which lets a test compare the whole sequence and notice
// a missing or extra call. Run plays an input routine to its end; the animation that follows a
// release needs further stepping.
class PagerTest : public WidgetTest {
  protected:
    // Screen 1080 x 2400 (so 0.6 of the width is 648 pixels), the content in the middle of the canvas,
    // its neighbour pages 1200 units either side.
    PagerTest() {
        RectTransform& area = Stretched("Pager");
        // Invisible, yet still a raycast target: touches land on this image, and SetActiveState
        // switches its raycastTarget.
        area.gameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
        content = &Stretched("Content", &area.gameObject());
        main = &content->gameObject().AddComponent<engine::CanvasGroup>();
        // The order fixes the indices: pages[0] is the left neighbour at -1200 and pages[1] the
        // right one at 1200.
        for (float x : {-1200.f, 1200.f}) {
            RectTransform& page = engine::CreateUIObject("Page", &content->gameObject());
            page.SetAnchoredPosition({x, 0});
            auto& group = page.gameObject().AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0);
            pages.push_back(&group);
        }
        pager = &area.gameObject().AddComponent<DragToSelect>();
        // These fields have to be set before the first Step, because the pager takes its width,
        // threshold and rest position when it starts.
        pager->contentObj = content;
        pager->mainCanvas = main;
        for (auto* page : pages) pager->scrollCanvases.emplace_back(page);
        // The words name the page that comes in, not the way the finger goes: a finger moving
        // right logs "left".
        pager->DragLeftAction.AddListener([this] { events.push_back("left"); });
        pager->DragRightAction.AddListener([this] { events.push_back("right"); });
        pager->BeginDragAction.AddListener([this] { events.push_back("begin"); });
        pager->TransitionComplete.AddListener([this] { events.push_back("complete"); });
        pager->ReturnTransitionComplete.AddListener([this] { events.push_back("returned"); });
    }

    // Gives the pager two arrow buttons, each with a child image as its ButtonArt. The arts list
    // holds those child images, since the colour tests look at the art and not at the arrow's own
    // image.
    void AddArrows() {
        for (const char* name : {"ArrowLeft", "ArrowRight"}) {
            RectTransform& arrow = engine::CreateUIObject(name, &canvasRect->gameObject());
            arrow.gameObject().AddComponent<engine::Image>();
            RectTransform& art = engine::CreateUIObject("Art", &arrow.gameObject());
            arts.push_back(&art.gameObject().AddComponent<engine::Image>());
            arrow.gameObject().AddComponent<ButtonPress>().ButtonArt = &art.gameObject();
            pager->selectionArrows.emplace_back(&arrow.gameObject().AddComponent<engine::Button>());
        }
    }

    float ContentX() const { return content->anchoredPosition().x; }

    // Steps the runtime until the routine has finished, with 600 as the limit. A failed ASSERT
    // leaves this helper only, so the calling test would still carry on after it.
    void Run(engine::Routine input) {
        const engine::RoutineHandle handle = runtime.StartRoutine(std::move(input));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 600));
    }
    // A drag whose release falls in the frame after its last move, as a flick of a finger does.
    static engine::Routine Flick(Vector2 from, Vector2 to, int frames) {
        engine::Input::QueueTouchDown(0, from);
        for (int i = 1; i <= frames; ++i) {
            co_await engine::NextFrame{};
            // The cast keeps i / frames from being an integer division, which would give 0 for
            // every move but the last.
            engine::Input::QueueTouchMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        }
        engine::Input::QueueTouchUp(0);
        // The extra frames let the queued release reach the pager before the routine ends, so the
        // page event is already logged when Run returns.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }

    RectTransform* content = nullptr;
    engine::CanvasGroup* main = nullptr;
    std::vector<engine::CanvasGroup*> pages;
    std::vector<engine::Image*> arts;
    DragToSelect* pager = nullptr;
    std::vector<std::string> events;
};

TEST_F(PagerTest, StartTakesTheScrollWidthThresholdAndRestPosition) {
    runtime.Step();
    // The width matches the distance to the neighbour pages, not the 1080 pixels of the screen
    // that the threshold is based on.
    EXPECT_FLOAT_EQ(pager->scrollWidth, 1200);
    EXPECT_FLOAT_EQ(pager->posThreshold, 0.6f * 1080);
    EXPECT_EQ(pager->contentIdlePos, Vector2(0, 0));
}

// 120 pixels are far short of the 648 of the distance threshold, so the speed alone has to turn
// the page.
TEST_F(PagerTest, AQuickFlickChangesThePageOverAShortDistance) {
    runtime.Step();
    // 120 pixels in 4 frames at 60 a second: 1800 units a second.
    Run(Flick({540, 1200}, {660, 1200}, 4));
    // The finger is already up here: the pager counts as dragging until the page change is
    // complete.
    EXPECT_TRUE(pager->isDragging());
    EXPECT_GE(pager->dragVelocity, pager->velThreshold);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "left"}));
    // A quarter of a second is midway: the content has moved on from where the finger left it, and
    // the main canvas is fading.
    runtime.StepSeconds(0.25);
    EXPECT_GT(ContentX(), 120);
    EXPECT_LT(main->alpha(), 1);
    runtime.StepSeconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "left", "complete"}));
    // Once complete, the content is back at its rest position with the main canvas opaque and the
    // left page clear again, ready for the next change.
    EXPECT_EQ(ContentX(), 0);
    EXPECT_EQ(main->alpha(), 1);
    EXPECT_EQ(pages[0]->alpha(), 0);
    EXPECT_FALSE(pager->isDragging());
}

TEST_F(PagerTest, ASlowDragChangesThePageOnlyPastItsThreshold) {
    runtime.Step();
    // 600 pixels in 2 s: slow, and short of 648.
    Run(engine::ScriptedInput::Drag({900, 1200}, {300, 1200}, 2));
    runtime.StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "returned"}));
    EXPECT_EQ(ContentX(), 0);
    // Emptied so that the second drag is compared without the events of the first.
    events.clear();
    // 700 pixels to the left: the page on the right comes in.
    Run(engine::ScriptedInput::Drag({1000, 1200}, {300, 1200}, 2));
    runtime.StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "right", "complete"}));
}

// One move is queued per frame, so the content position and the alpha can be told apart by the
// move they belong to.
TEST_F(PagerTest, WhileDraggingTheNeighbourPagesFadeInWithTheDistance) {
    runtime.Step();
    engine::Input::QueueTouchDown(0, {540, 1200});
    runtime.Step();
    engine::Input::QueueTouchMove(0, {700, 1200});
    runtime.Step();
    engine::Input::QueueTouchMove(0, {864, 1200});
    runtime.Step();
    // The content follows the pointer; the alpha is taken before each move.
    EXPECT_FLOAT_EQ(ContentX(), 324);
    // The first move went 700 - 540 = 160 pixels, giving about 0.247. Had the alpha been taken
    // after the second move, it would be 324 / 648 = 0.5.
    EXPECT_NEAR(pages[1]->alpha(), 160 / 648.f, 1e-4);
    // Lifts the finger and lets the resulting animation play out before the fixture is torn down.
    engine::Input::QueueTouchUp(0);
    runtime.StepSeconds(0.6);
}

// Calls the drag handlers directly, because touches could not give a fast release at exactly the
// starting point. With an offset of zero there is no side to go by, and the pager then picks the
// right page.
TEST_F(PagerTest, AFlickReleasedAtTheRestPositionPagesToTheRight) {
    runtime.Step();
    engine::PointerEventData event{nullptr};
    event.position = {540, 1200};
    pager->OnInitializePotentialDrag(event);
    pager->OnBeginDrag(event);
    // Set between begin and end, as OnEndDrag is the call that decides whether the page turns.
    pager->dragVelocity = 900;
    pager->OnEndDrag(event);
    runtime.StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "right", "complete"}));
}

TEST_F(PagerTest, DragsAndArrowPressesDuringAPageChangeStartNothing) {
    AddArrows();
    runtime.Step();
    pager->ScrollButtonPress(1);
    runtime.Step();
    // Both the opposite arrow and the drag arrive while the first change is running. The drag
    // covers 900 pixels, well past the threshold, so nothing but the running change can be what
    // holds it back; not even "begin" is logged.
    pager->ScrollButtonPress(-1);
    Run(engine::ScriptedInput::Drag({1000, 1200}, {100, 1200}, 0.2f));
    runtime.StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"left", "complete"}));
    // Zero pages to the left like any direction below one.
    pager->ScrollButtonPress(0);
    runtime.StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"left", "complete", "right", "complete"}));
}

TEST_F(PagerTest, ArrowsFadeOutForAPageChangeAndBackInAfterIt) {
    AddArrows();
    runtime.Step();
    pager->ScrollButtonPress(1);
    // The arrows are fully clear after 0.1 s, well before the page change itself has ended.
    runtime.StepSeconds(0.1);
    for (auto* art : arts) ExpectColor(art->color(), pager->arrowClearColor);
    // The first wait sees the page change through, the second gives the arrows time to fade back
    // in.
    runtime.StepSeconds(0.5);
    runtime.StepSeconds(0.25);
    for (auto* art : arts) ExpectColor(art->color(), pager->arrowFullColor);
}

TEST_F(PagerTest, SetActiveStateHidesTheArrowsAndStopsTouches) {
    runtime.Step();
    // Without arrows the call has no effect, so the image keeps taking touches. The same call
    // works once AddArrows has run.
    pager->SetActiveState(false);
    EXPECT_TRUE(pager->GetComponent<engine::Image>()->raycastTarget());
    AddArrows();
    pager->SetActiveState(false);
    EXPECT_FALSE(pager->GetComponent<engine::Image>()->raycastTarget());
    EXPECT_FALSE(pager->selectionArrows[0]->gameObject().activeSelf());
    pager->SetActiveState(true);
    EXPECT_TRUE(pager->GetComponent<engine::Image>()->raycastTarget());
    EXPECT_TRUE(pager->selectionArrows[1]->gameObject().activeSelf());
}

TEST_F(PagerTest, DisablingMidPageChangeForgetsItAndPutsTheContentBack) {
    AddArrows();
    runtime.Step();
    pager->ScrollButtonPress(1);
    runtime.StepSeconds(0.2);
    // Makes sure the content has really left its rest position; otherwise the zero expected below
    // would prove nothing.
    ASSERT_GT(ContentX(), 0);
    pager->SetEnabled(false);
    // No step lies between disabling and these checks, so the position, the routine handle and the
    // arrow colours are all reset within the SetEnabled call.
    EXPECT_EQ(ContentX(), 0);
    EXPECT_FALSE(static_cast<bool>(pager->transitionNext));
    for (auto* art : arts) ExpectColor(art->color(), pager->arrowFullColor);
    runtime.StepSeconds(0.6);
}

TEST_F(PagerTest, ReturnToDefaultStopsAPageChangeAndReturnsToRest) {
    runtime.Step();
    pager->ScrollButtonPress(1);
    runtime.StepSeconds(0.2);
    pager->ReturnToDefault();
    runtime.StepSeconds(0.6);
    // "left" is logged when a change starts. The missing "complete" shows that the change was
    // stopped and not merely followed by the return.
    EXPECT_EQ(events, (std::vector<std::string>{"left", "returned"}));
    EXPECT_EQ(ContentX(), 0);
}

}  // namespace
