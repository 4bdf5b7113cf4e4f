// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

// Clicks a button with simulated touches and checks which onClick listeners run, in which order,
// and what blocks them. The fixture puts a Button on a 100 x 100 box; Tap feeds a press and a
// release through the input queue, and the listeners append words to calls, which the tests
// compare. The parameterised test turns off one switch at a time.
class ButtonTest : public UiTest {
  protected:
    ButtonTest() : button(Box("button", {0, 0, 100, 100}).gameObject().AddComponent<Button>()) {}
    // Press and release are handled in separate frames, so the button sees a whole click. The
    // point is the middle of the box.
    void Tap() {
        Input::QueueTouchDown(0, {50, 50});
        runtime.Step();
        Input::QueueTouchUp(0);
        runtime.Step();
    }
    Button& button;
    std::vector<std::string> calls;
};

// The listeners are added in the opposite order to the one expected, so the result depends on
// their kind and not on when they were added.
TEST_F(ButtonTest, SceneBoundListenersRunBeforeCodeAddedOnes) {
    button.onClick.AddListener([this] { calls.push_back("code"); });
    button.onClick.AddPersistentListener([this] { calls.push_back("scene"); });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsSceneBoundOnes) {
    button.onClick.AddPersistentListener([this] { calls.push_back("scene"); });
    button.onClick.AddListener([this] { calls.push_back("code"); });
    button.onClick.RemoveAllListeners();
    // Persistent listeners have a count of their own and are not included in GetListenerCount,
    // which drops to 0.
    EXPECT_EQ(button.onClick.GetPersistentEventCount(), 1);
    EXPECT_EQ(button.onClick.GetListenerCount(), 0);
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(ButtonTest, RemoveListenerRemovesOnlyThatOne) {
    // AddListener returns a handle, the only way here to name a listener again, as two lambdas
    // cannot be compared.
    const int first = button.onClick.AddListener([this] { calls.push_back("first"); });
    button.onClick.AddListener([this] { calls.push_back("second"); });
    button.onClick.RemoveListener(first);
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

// A listener added while the event is being sent must not join that round, or "added" would
// already appear after this single tap.
TEST_F(ButtonTest, ListenerAddedDuringAClickRunsFromTheNextClick) {
    button.onClick.AddListener([this] {
        calls.push_back("outer");
        button.onClick.AddListener([this] { calls.push_back("added"); });
    });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
}

// Destroying the button from its first listener does not cut the click short: the second one still
// runs. After the extra step the object is gone, so the button reference must not be used from
// there on, and a tap at the same place calls nothing.
TEST_F(ButtonTest, ClickThatDestroysTheButtonEndsCleanly) {
    Ref<GameObject> object(&button.gameObject());
    button.onClick.AddListener([this] {
        calls.push_back("close");
        Destroy(button.gameObject());
    });
    button.onClick.AddListener([this] { calls.push_back("after"); });
    Tap();
    runtime.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "after"}));
    Tap();
    EXPECT_EQ(calls.size(), 2u);
}

// Three switches and whether a tap should click with them. Each blocking row turns off just one,
// so a failure points to that switch.
struct BlockCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool enabled;
    bool clicks;
};

class ButtonStateTest : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonStateTest, ClicksOnlyWhenInteractableAndEnabled) {
    const BlockCase& p = GetParam();
    button.onClick.AddListener([this] { calls.push_back("click"); });
    button.SetInteractable(p.interactable);
    // The group sits on the canvas object above the button, so its flag has to reach the button
    // through the hierarchy.
    canvasRect->gameObject().AddComponent<CanvasGroup>().SetInteractable(p.groupInteractable);
    button.SetEnabled(p.enabled);
    Tap();
    EXPECT_EQ(calls.size(), p.clicks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonStateTest,
                         ::testing::Values(BlockCase{"Plain", true, true, true, true},
                                           BlockCase{"NotInteractable", false, true, true, false},
                                           BlockCase{"GroupNotInteractable", true, false, true, false},
                                           BlockCase{"Disabled", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button's own group stops the search before it reaches the blocking one on the canvas, and is
// itself interactable by default.
TEST_F(ButtonTest, GroupIgnoringParentsRestoresInteraction) {
    button.onClick.AddListener([this] { calls.push_back("click"); });
    canvasRect->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    button.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
    Tap();
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace engine::test
