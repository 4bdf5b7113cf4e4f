// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"

namespace engine::test {
namespace {

// Only press, click and hover events: a child of a drag handler, like a button in a scroll view.
class PressRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    // Keeps a reference to the caller's vector, so several recorders can write into one log and
    // the order between objects is visible. The vector has to exist whenever an event arrives.
    explicit PressRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }

  private:
    // Entries have the form "button:Down", with the name of the object that handled the event,
    // which after bubbling may differ from the one that was hit.
    void Add(const char* what) { log_.push_back(name() + ":" + what); }
    std::vector<std::string>& log_;
};

// Fails on every press, to show that one handler's exception does not stop the others.
class Thrower : public Component, public IPointerDownHandler {
  public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("down failed"); }
};

// Holds the log that the recorders of a test share, so one comparison checks which events came, on
// which object and in which order.
class PointerEventsTest : public UiTest {
  protected:
    // Returns the log in its original order without enter and exit entries, for tests where
    // hovering is beside the point.
    std::vector<std::string> WithoutHover() const {
        std::vector<std::string> out;
        for (const auto& e : log) {
            if (e.find(":Enter") == std::string::npos && e.find(":Exit") == std::string::npos)
                out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> log;
};

// Releasing also ends the hover: the exit comes after the click although the pointer never left
// the button.
TEST_F(PointerEventsTest, TapEntersPressesReleasesClicksAndExits) {
    Box("button", {0, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Down({50, 50});
    Up();
    EXPECT_EQ(log, (std::vector<std::string>{"button:Enter", "button:Down", "button:Up", "button:Click",
                                             "button:Exit"}));
}

// The label lies on top and is hit, but has no handler, so the events climb to the parent. Press
// and release both lead to the same parent, which is why it also gets a click.
TEST_F(PointerEventsTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    RectTransform& parent = Box("parent", {0, 0, 200, 200});
    parent.gameObject().AddComponent<PressRecorder>(log);
    Box("label", &parent.gameObject(), {0, 0, 100, 100});
    Down({50, 50});
    Up();
    EXPECT_EQ(WithoutHover(), (std::vector<std::string>{"parent:Down", "parent:Up", "parent:Click"}));
}

// The up event goes to the object that was pressed, even with the pointer over b by then. The
// click is dropped because press and release lead to different objects. Enter and exit follow the
// pointer itself.
TEST_F(PointerEventsTest, ReleaseOverAnotherObjectIsNoClick) {
    Box("a", {0, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Box("b", {200, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Down({50, 50});
    Move({250, 50});
    Up();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Enter", "a:Down", "a:Exit", "b:Enter", "a:Up", "b:Exit"}));
}

// threshold is the event system's distance in pixels, useThreshold is handed to the drag handler,
// and moveBy is the length of the single horizontal move between press and release.
struct DragCase {
    const char* name;
    int threshold;
    bool useThreshold;
    float moveBy;
    std::vector<std::string> expected;
};

class DragThresholdTest : public PointerEventsTest, public ::testing::WithParamInterface<DragCase> {};

// A drag handler (a scroll view) with a pressable child (a button in it).
TEST_P(DragThresholdTest, MovementPastTheThresholdTurnsAPressIntoADrag) {
    const DragCase& p = GetParam();
    EventSystem::current()->SetPixelDragThreshold(p.threshold);
    RectTransform& scroll = Box("scroll", {0, 0, 400, 400});
    // The recorder on the parent takes the drag events, while the cell has only press handlers.
    // Press and drag therefore belong to different objects.
    scroll.gameObject().AddComponent<EventRecorder>(log).useThreshold = p.useThreshold;
    Box("cell", &scroll.gameObject(), {0, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Down({50, 50});
    Move({50 + p.moveBy, 50});
    Up();
    EXPECT_EQ(WithoutHover(), p.expected);
}

// A distance equal to the threshold already starts a drag (10 against 10), while 5 against 10 and
// 20 against 30 stay clicks. When the drag begins on another object than the pressed one, the
// press is cancelled: "cell:Up" comes between BeginDrag and Drag, and no click follows. With the
// threshold off, a single pixel is enough.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, DragThresholdTest,
    ::testing::Values(DragCase{"BelowThresholdStaysAClick",
                               10,
                               true,
                               5,
                               {"cell:Down", "scroll:PotentialDrag", "cell:Up", "cell:Click"}},
                      DragCase{"AtThresholdDrags",
                               10,
                               true,
                               10,
                               {"cell:Down", "scroll:PotentialDrag", "scroll:BeginDrag", "cell:Up",
                                "scroll:Drag", "scroll:EndDrag"}},
                      DragCase{"RaisedThresholdStaysAClick",
                               30,
                               true,
                               20,
                               {"cell:Down", "scroll:PotentialDrag", "cell:Up", "cell:Click"}},
                      DragCase{"ThresholdSwitchedOffDragsAtOnce",
                               10,
                               false,
                               1,
                               {"cell:Down", "scroll:PotentialDrag", "scroll:BeginDrag", "cell:Up",
                                "scroll:Drag", "scroll:EndDrag"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here one object handles both press and drag, so the press is not cancelled when the drag begins,
// and its up event waits for the real release.
TEST_F(PointerEventsTest, DragContinuesWhileMovingAndEndsOnRelease) {
    Box("panel", {0, 0, 400, 400}).gameObject().AddComponent<EventRecorder>(log);
    Down({50, 50});
    Move({80, 50});
    Move({120, 50});
    // Repeats the same position, so this move must add no Drag event: three moves give only two.
    Move({120, 50});
    const PointerEventData* data = EventSystem::current()->GetPointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->dragging);
    // The press position stays where the touch began, although the pointer has moved 70 pixels
    // since.
    EXPECT_EQ(data->pressPosition, Vector2(50, 50));
    Up();
    // The pointer's entry is gone after the release, so data must not be used from here on.
    EXPECT_EQ(EventSystem::current()->GetPointerData(0), nullptr);
    // The object that both drags and clicks still gets its click, after the up.
    EXPECT_EQ(WithoutHover(),
              (std::vector<std::string>{"panel:Down", "panel:PotentialDrag", "panel:BeginDrag", "panel:Drag",
                                        "panel:Drag", "panel:Up", "panel:Click", "panel:EndDrag"}));
}

// Both touches are queued before a single frame, so they are handled in the same one. Each id
// keeps its own pressed object, and each touch gets its up and click before the next is handled.
TEST_F(PointerEventsTest, TwoTouchesPressAndClickIndependently) {
    Box("a", {0, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Box("b", {200, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchDown(1, {250, 50});
    runtime.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::QueueTouchUp(0);
    Input::QueueTouchUp(1);
    runtime.Step();
    EXPECT_EQ(WithoutHover(),
              (std::vector<std::string>{"a:Down", "b:Down", "a:Up", "a:Click", "b:Up", "b:Click"}));
}

TEST_F(PointerEventsTest, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    GameObject& button = Box("button", {0, 0, 100, 100}).gameObject();
    // The thrower is added ahead of the recorder on the same object, so the recorder's Down shows
    // that delivery went on after the exception.
    button.AddComponent<Thrower>();
    button.AddComponent<PressRecorder>(log);
    // Has to exist before the press, or the message logged during it would be missed.
    LogCapture capture;
    Down({50, 50});
    Up();
    EXPECT_TRUE(capture.Contains("down failed"));
    EXPECT_EQ(WithoutHover(), (std::vector<std::string>{"button:Down", "button:Up", "button:Click"}));
}

// The object goes away between press and release. The release must then bring no up, click or
// exit, and must not touch the destroyed object.
TEST_F(PointerEventsTest, PressedObjectDestroyedBeforeReleaseIsSkipped) {
    GameObject& button = Box("button", {0, 0, 100, 100}).gameObject();
    button.AddComponent<PressRecorder>(log);
    Down({50, 50});
    Destroy(button);
    // Runs a frame so that the destruction has been carried out before the release.
    runtime.Step();
    Up();
    EXPECT_EQ(log, (std::vector<std::string>{"button:Enter", "button:Down"}));
}

TEST_F(PointerEventsTest, PressOnASelectableSelectsItAndPressElsewhereDeselects) {
    GameObject& button = Box("button", {0, 0, 100, 100}).gameObject();
    button.AddComponent<Button>();
    // A plain box that can be hit but not selected. Pressing it clears the selection instead of
    // leaving it on the button.
    Box("background", {300, 300, 100, 100});
    Down({50, 50});
    Up();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &button);
    Down({350, 350});
    Up();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(PointerEventsTest, PointerOverUiIsReported) {
    Box("button", {0, 0, 100, 100});
    Down({50, 50});
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    // Moves off the box while still pressed: the answer follows the pointer's current position,
    // not the object it pressed.
    Move({500, 500});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    Up();
}

// If both event systems handled input, each event would show up twice in the log.
TEST_F(PointerEventsTest, OnlyTheCurrentEventSystemDeliversInput) {
    GameObject::Create("Second")->AddComponent<EventSystem>();
    Box("button", {0, 0, 100, 100}).gameObject().AddComponent<PressRecorder>(log);
    Down({50, 50});
    Up();
    EXPECT_EQ(WithoutHover(), (std::vector<std::string>{"button:Down", "button:Up", "button:Click"}));
}

}  // namespace
}  // namespace engine::test
