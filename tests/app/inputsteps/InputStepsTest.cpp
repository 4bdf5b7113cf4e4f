// SPDX-License-Identifier: MIT
#include "app/cli/InputSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/ScriptRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIObjects.h"

namespace app {
namespace {

using engine::Vector2;

// Remembers where drags began and ended, and the keys and text each frame brought.
class Watcher : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IEndDragHandler,
                public engine::IDragHandler {
  public:
    // Takes the point where the pointer went down, not where it had got to when the drag was
    // recognised, so a test can compare it with the script's first point.
    void OnBeginDrag(engine::PointerEventData& e) override { dragStart = e.pressPosition; }
    // Empty because the tests look only at the two ends of a drag.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& e) override { dragEnd = e.position; }
    void Update() override {
        // Only frames with exactly two touches add a distance, so frames before and after a pinch
        // leave no entry.
        if (engine::Input::touchCount() == 2) {
            const auto a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
            distances.push_back(Vector2::Distance(a, b));
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) keys.push_back("Escape");
        if (engine::Input::GetKeyDown(engine::KeyCode::Return)) keys.push_back("Return");
        // Text is appended, so it comes out whole whether it arrives in one frame or over several.
        if (!engine::Input::inputString().empty()) text += engine::Input::inputString();
    }
    Vector2 dragStart, dragEnd;
    std::vector<float> distances;
    std::vector<std::string> keys;
    std::string text;
};

// Builds an 800 by 600 scene for playing scripts through the real runner and event system. A panel
// with the Watcher covers the canvas and records drags, touches, keys and text, while a button on
// top of it counts clicks. Input and Screen are static state, so both are set at the start and put
// back at the end.
class InputStepsTest : public ::testing::Test {
  protected:
    InputStepsTest() {
        // Must come before any script runs, since the runner fails a step whose verb it does not
        // know. It is repeated for each test, so registering twice in one process has to work.
        RegisterInputSteps();
        engine::Input::Reset();
        engine::Screen::SetSize(800, 600);
        auto& canvas = engine::CreateUIObject("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        eventSystem = &engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto& panel = engine::CreateUIObject("Panel", &canvas.gameObject());
        // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
        panel.SetAnchorMin({0, 0});
        panel.SetAnchorMax({1, 1});
        panel.SetSizeDelta({0, 0});
        panel.gameObject().AddComponent<engine::Image>();
        watcher = &panel.gameObject().AddComponent<Watcher>();
        auto& button = engine::CreateUIObject("Consent Accept", &panel.gameObject());
        // Anchors and pivot all sit at the top left corner, so the position below is measured from
        // there, with y negative going down. The button's centre is then 150 across and 125 from
        // the top.
        button.SetAnchorMin({0, 1});
        button.SetAnchorMax({0, 1});
        button.SetPivot({0, 1});
        button.SetSizeDelta({100, 50});
        button.SetAnchoredPosition({100, -100});  // 100..200 across, 100..150 from the top
        button.gameObject().AddComponent<engine::Image>();
        button.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
    }
    ~InputStepsTest() override {
        // Shut down here, while all the members still exist, because the button's listener refers
        // to this fixture.
        runtime.Shutdown();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    // Runs a script to its end; the failure text, empty when every step was done.
    std::string Run(const std::string& text) {
        auto* host = engine::GameObject::Create("ScriptRunner");
        auto& runner = host->AddComponent<ScriptRunner>();
        runner.steps = ParseScript(text).steps;
        // The limit of 2000 keeps a script that never ends from hanging the tests; the check below
        // then reports it.
        runtime.StepUntil([&] { return runner.finished(); }, 2000);
        EXPECT_TRUE(runner.finished());
        return runner.failure();
    }

    engine::Runtime runtime;
    // The two pointers do not own anything; the components belong to their game objects in the
    // scene.
    engine::EventSystem* eventSystem = nullptr;
    Watcher* watcher = nullptr;
    int clicks = 0;
};

TEST_F(InputStepsTest, TapByNameClicksTheObjectAtItsCentre) {
    // The name contains a space and reaches the step as two arguments, so tap has to treat them as
    // one name.
    EXPECT_EQ(Run("tap Consent Accept\n"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputStepsTest, TapAtAPointCountsFromTheTopLeft) {
    // The first point is the button's centre. The second is 475 from the top, which is 125 from
    // the bottom, so it would hit the button if y were counted the other way. Exactly one click
    // rules that out.
    EXPECT_EQ(Run("tap 150 125\ntap 150 475\n"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputStepsTest, DragPointsCountFromTheTopLeft) {
    // Scripts count y from the top but pointer events count it from the bottom. On a screen 600
    // high, 500 becomes 100 and 100 becomes 500.
    EXPECT_EQ(Run("drag 400 500 400 100 0.25\n"), "");
    EXPECT_EQ(watcher->dragStart, Vector2(400, 100));
    EXPECT_EQ(watcher->dragEnd, Vector2(400, 500));
}

TEST_F(InputStepsTest, PinchSpreadsTwoTouches) {
    // The arguments are the centre, the distances 100 and 200 and the duration. The first and last
    // frames with two touches must show exactly those distances, so the end value may not be
    // skipped.
    EXPECT_EQ(Run("pinch 400 300 100 200 0.2\n"), "");
    // Reading front or back of an empty vector is undefined, so the test stops here if no touches
    // came.
    ASSERT_FALSE(watcher->distances.empty());
    EXPECT_FLOAT_EQ(watcher->distances.front(), 100);
    EXPECT_FLOAT_EQ(watcher->distances.back(), 200);
}

TEST_F(InputStepsTest, KeysArriveAsKeyEventsAndBackAsEscape) {
    EXPECT_EQ(Run("key Escape\nkey Return\nkey Back\n"), "");
    EXPECT_EQ(watcher->keys, (std::vector<std::string>{"Escape", "Return", "Escape"}));
}

TEST_F(InputStepsTest, TypeSendsTheRestOfTheLineToTheFocusedField) {
    auto& fieldObject = engine::CreateUIObject("Field", &watcher->gameObject());
    auto& field = fieldObject.gameObject().AddComponent<engine::InputField>();
    // Without a focused field the type step fails instead of sending text.
    field.ActivateInputField();
    EXPECT_EQ(Run("type Sparkle  ex\n"), "");
    // The Watcher reads the text from the input state, and both spaces must survive.
    EXPECT_EQ(watcher->text, "Sparkle  ex");
}

struct FailureCase {
    const char* script;
    const char* failure;
};

class InputStepFailureTest : public InputStepsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InputStepFailureTest, StepThatCannotBeDoneEndsTheRunNamingItsLine) {
    engine::LogCapture log;
    EXPECT_EQ(Run(GetParam().script), GetParam().failure);
    EXPECT_TRUE(log.Contains(GetParam().failure));
    EXPECT_EQ(runtime.exitCode(), 1);
    // None of the failing steps may press the button on the way.
    EXPECT_EQ(clicks, 0);
}

// Negative durations and distances are refused with the same message as words that are not
// numbers. The last case fails because the fixture has no text field, let alone a focused one.
INSTANTIATE_TEST_SUITE_P(
    Failures, InputStepFailureTest,
    ::testing::Values(
        FailureCase{"tap\n", "script line 1: tap needs an object name or a point X Y"},
        FailureCase{"tap Nobody\n", "script line 1: no active object named 'Nobody'"},
        FailureCase{"drag 1 2 3\n", "script line 1: drag needs X1 Y1 X2 Y2 and a number of seconds"},
        FailureCase{"drag 1 2 3 4 -1\n", "script line 1: drag needs X1 Y1 X2 Y2 and a number of seconds"},
        FailureCase{"pinch 1 2 x 4 1\n",
                    "script line 1: pinch needs X Y, the distances FROM and TO and a number of seconds"},
        FailureCase{"pinch 1 2 -3 4 1\n",
                    "script line 1: pinch needs X Y, the distances FROM and TO and a number of seconds"},
        FailureCase{"key Space\n", "script line 1: key needs one of Escape, Return, Back"},
        FailureCase{"\ntype\n", "script line 2: type needs text"},
        FailureCase{"type a\n", "script line 1: no focused text field to type into"}));

class NoEventSystemTest : public InputStepsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoEventSystemTest, InputStepsNeedAnEventSystem) {
    // The component is only switched off, so the steps must look for an active event system and
    // not just an existing one.
    eventSystem->SetEnabled(false);
    engine::LogCapture log;
    EXPECT_EQ(Run(GetParam()), "script line 1: no event system to receive input");
}

// The arguments are all valid, with 0 as an accepted duration, so only the event system can be the
// cause. The script with type fails on focus when an event system is active, which shows that this
// check comes first.
INSTANTIATE_TEST_SUITE_P(Steps, NoEventSystemTest,
                         ::testing::Values("tap 1 1\n", "key Escape\n", "type a\n", "drag 1 1 2 2 0\n",
                                           "pinch 1 1 1 2 0\n"));

}  // namespace
}  // namespace app
