// SPDX-License-Identifier: MIT
#include "engine/ui/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"

namespace engine::test {
namespace {

// Plays scripted gestures and keys as routines and checks what the frames then see. The host runs
// a routine while a watcher beside it records the touches, keys and text of each frame, so a test
// can examine the whole gesture after Run returns. The two InputQueue tests use no fixture: they
// queue changes and begin frames by hand to show how queued input is spread over frames.
struct Host : MonoBehaviour {};

// Records every touch the frames see, and the keys and text of each frame.
class InputWatcher : public Component {
  public:
    void Update() override {
        // A touch is copied once for every frame it exists, so the list holds its whole history in
        // frame order, mixed with that of other touches.
        for (const Touch& t : Input::touches()) touches.push_back(t);
        if (Input::GetKeyDown(KeyCode::Escape)) keys.push_back("Escape");
        if (Input::GetKeyDown(KeyCode::Return)) keys.push_back("Return");
        if (!Input::inputString().empty()) texts.push_back(Input::inputString());
    }
    std::vector<Touch> touches;
    std::vector<std::string> keys;
    std::vector<std::string> texts;
};

class ScriptedInputTest : public UiTest {
  protected:
    ScriptedInputTest() {
        auto* go = GameObject::Create("host");
        host = &go->AddComponent<Host>();
        watcher = &go->AddComponent<InputWatcher>();
    }
    // Steps until the routine has finished and fails if that takes more than 1000 steps. A failed
    // ASSERT leaves only this function, so the calling test goes on.
    void Run(Routine routine) {
        auto handle = host->StartRoutine(std::move(routine));
        ASSERT_TRUE(runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 1000));
    }
    // Picks one finger's history out of the mixed list. The pointers go into the watcher's vector
    // and may dangle once it records more, so call this after the gesture has been run.
    std::vector<const Touch*> TouchesOf(int id) const {
        std::vector<const Touch*> out;
        for (const Touch& t : watcher->touches) {
            if (t.fingerId == id) out.push_back(&t);
        }
        return out;
    }
    Host* host = nullptr;
    InputWatcher* watcher = nullptr;
};

TEST_F(ScriptedInputTest, TapAtANamedObjectsCentreClicksIt) {
    RectTransform& rect = Box("ConsentAccept", {300, 200, 100, 50});
    int clicks = 0;
    rect.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    auto centre = ScriptedInput::CentreOf("ConsentAccept");
    ASSERT_TRUE(centre) << centre.error();
    // The middle of the box: 300 + 100 / 2 and 200 + 50 / 2.
    EXPECT_EQ(*centre, Vector2(350, 225));
    Run(ScriptedInput::Tap(*centre));
    EXPECT_EQ(clicks, 1);
    // An ended touch is still reported in its last frame, so one more frame is needed before the
    // count is zero.
    runtime.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, CentreOfExplainsWhatIsMissing) {
    GameObject::Create("Plain");
    GameObject* hidden = &Box("Hidden", {0, 0, 10, 10}).gameObject();
    hidden->SetActive(false);
    struct Case {
        const char* name;
        const char* error;
    };
    // An inactive object gives the same message as one that does not exist; an active one without
    // a rectangle gets a message of its own.
    for (const Case& c : {Case{"Nobody", "no active object named 'Nobody'"},
                          Case{"Hidden", "no active object named 'Hidden'"},
                          Case{"Plain", "'Plain' has no rectangle to tap"}}) {
        const auto centre = ScriptedInput::CentreOf(c.name);
        EXPECT_FALSE(centre);
        EXPECT_EQ(centre.error(), c.error);
    }
}

TEST_F(ScriptedInputTest, DragMovesInAStraightLineOverTheGivenTime) {
    Run(ScriptedInput::Drag({100, 100}, {300, 100}, 0.5f));
    const auto t = TouchesOf(ScriptedInput::kPrimaryTouch);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front()->phase, TouchPhase::Began);
    EXPECT_EQ(t.front()->position, Vector2(100, 100));
    EXPECT_EQ(t.back()->phase, TouchPhase::Ended);
    EXPECT_EQ(t.back()->position, Vector2(300, 100));
    // 60 frames a second for half a second: about 30 moves, each going further right.
    int moves = 0;
    // Begins at 1 because each entry is compared with the one before. Equal x is allowed, as the
    // release may repeat the last position.
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i]->position.x, t[i - 1]->position.x);
        EXPECT_EQ(t[i]->position.y, 100);
        if (t[i]->phase == TouchPhase::Moved) ++moves;
    }
    EXPECT_NEAR(moves, 30, 1);
}

TEST_F(ScriptedInputTest, DragPastTheThresholdScrollsInsteadOfClicking) {
    std::vector<std::string> log;
    RectTransform& panel = Box("panel", {0, 0, 800, 600});
    panel.gameObject().AddComponent<EventRecorder>(log);
    // The 400 units of travel are far beyond the drag threshold, so the panel gets drag events.
    Run(ScriptedInput::Drag({400, 100}, {400, 500}, 0.2f));
    EXPECT_NE(std::find(log.begin(), log.end(), "panel:BeginDrag"), log.end());
    EXPECT_EQ(log.back(), "panel:Exit");
    // The end of the drag is delivered before the pointer leaves the panel.
    EXPECT_EQ(log[log.size() - 2], "panel:EndDrag");
}

// Equal sizes mean that both fingers are down for the same number of frames. Distances are checked
// at the first and last frame, and the midpoint of the last pair shows that the pinch stayed
// centred where asked.
TEST_F(ScriptedInputTest, PinchMovesTwoTouchesFromOneDistanceToTheOther) {
    Run(ScriptedInput::Pinch({400, 300}, 100, 300, 0.25f));
    const auto a = TouchesOf(ScriptedInput::kPrimaryTouch);
    const auto b = TouchesOf(ScriptedInput::kSecondTouch);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.front()->phase, TouchPhase::Began);
    EXPECT_EQ(b.front()->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Vector2::Distance(a.front()->position, b.front()->position), 100);
    EXPECT_FLOAT_EQ(Vector2::Distance(a.back()->position, b.back()->position), 300);
    EXPECT_EQ((a.back()->position + b.back()->position) / 2, Vector2(400, 300));
    EXPECT_EQ(a.back()->phase, TouchPhase::Ended);
    EXPECT_EQ(b.back()->phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, KeysAndTextAreSeenForOneFrame) {
    Run(ScriptedInput::Key(KeyCode::Escape));
    Run(ScriptedInput::Type("Sparkle ex"));
    // Extra frames after the input: a key or text that lingered would be recorded again and make
    // the lists longer. The text arrives whole in a single frame.
    runtime.StepFrames(3);
    EXPECT_EQ(watcher->keys, (std::vector<std::string>{"Escape"}));
    EXPECT_EQ(watcher->texts, (std::vector<std::string>{"Sparkle ex"}));
}

TEST(InputQueue, OneChangePerTouchPerFrameKeepsPressAndReleaseApart) {
    // Input is static state shared by all tests, so these clear it before and after.
    Input::Reset();
    Input::QueueTouchDown(3, {1, 2});
    Input::QueueTouchMove(3, {5, 2});
    Input::QueueTouchUp(3);
    Input::QueueKey(KeyCode::Return);
    // Down, move and up were queued together, but each frame takes one change of a touch, so a
    // quick tap is not lost. The key does not wait for the touch and is seen in this first frame.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x 1 to 5 since the previous frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is dropped one frame after its release was seen.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::Reset();
}

// Neither finger 1 nor finger 2 was pressed, so their changes must not create a touch.
TEST(InputQueue, MoveOrReleaseOfATouchThatIsNotDownIsIgnored) {
    Input::Reset();
    Input::QueueTouchMove(1, {5, 5});
    Input::QueueTouchUp(2);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::Reset();
}

}  // namespace
}  // namespace engine::test
