// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::test {
namespace {

// Checks toggles switched by simulated taps and from code, first alone and then as three members
// of a group. Every toggle made by the fixture writes its changes to one shared list as "a:on" or
// "a:off", so a test can see who was notified and in which order. Most group tests run one frame
// first, in which the group turns its first member on, and then clear the list to look only at
// what follows.
class ToggleTest : public UiTest {
  protected:
    Toggle& MakeToggle(const std::string& name, Rect r, ToggleGroup* group = nullptr) {
        RectTransform& rect = Box(name, r);
        Toggle& t = rect.gameObject().AddComponent<Toggle>();
        // Added before the toggle joins its group, so a change caused by joining would be logged
        // too. The name is captured by copy because the listener outlives this call.
        t.onValueChanged.AddListener(
            [this, name](bool on) { calls.push_back(name + (on ? ":on" : ":off")); });
        if (group) t.SetGroup(group);
        return t;
    }
    std::vector<std::string> calls;
};

TEST_F(ToggleTest, ClickFlipsAndNotifies) {
    Toggle& t = MakeToggle("a", {0, 0, 100, 100});
    Tap({50, 50});
    EXPECT_TRUE(t.isOn());
    Tap({50, 50});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "a:off"}));
}

TEST_F(ToggleTest, SetWithoutNotifyChangesStateSilently) {
    Toggle& t = MakeToggle("a", {0, 0, 100, 100});
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    t.SetIsOn(true);  // no change, no call
    t.SetIsOn(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:off"}));
}

TEST_F(ToggleTest, CheckMarkShownWhileOn) {
    Toggle& t = MakeToggle("a", {0, 0, 100, 100});
    Image& mark = *Box("mark", &t.gameObject(), {0, 0, 10, 10}).gameObject().GetComponent<Image>();
    t.SetGraphic(&mark);
    // The mark must already be hidden when it is handed over, before the toggle has changed even
    // once.
    EXPECT_FALSE(mark.enabled());
    t.SetIsOn(true);
    EXPECT_TRUE(mark.enabled());
}

TEST_F(ToggleTest, NotInteractableIgnoresClicks) {
    Toggle& t = MakeToggle("a", {0, 0, 100, 100});
    t.SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(t.isOn());
}

class ToggleGroupTest : public ToggleTest {
  protected:
    // The group is bound before the body runs, as the toggles made there are given its address.
    // They lie 200 apart and are 100 wide, so a tap at x 250 hits only b.
    ToggleGroupTest() : group(GameObject::Create("Group")->AddComponent<ToggleGroup>()) {
        a = &MakeToggle("a", {0, 0, 100, 100}, &group);
        b = &MakeToggle("b", {200, 0, 100, 100}, &group);
        c = &MakeToggle("c", {400, 0, 100, 100}, &group);
    }
    ToggleGroup& group;
    Toggle *a, *b, *c;
};

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenSwitchingOffIsNotAllowed) {
    // The group picks its first toggle during a frame, not while the toggles are being added.
    runtime.Step();
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{a}));
}

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    runtime.Step();
    calls.clear();
    Tap({250, 50});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // The toggle that has to give way is notified before the one that was tapped. c was off
    // already, so it has no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:off", "b:on"}));
}

TEST_F(ToggleGroupTest, LastOnStaysOnUnlessSwitchOffAllowed) {
    runtime.Step();
    calls.clear();
    Tap({50, 50});
    EXPECT_TRUE(a->isOn());
    // The refused tap is not reported either: there is no "a:off" followed by "a:on".
    EXPECT_TRUE(calls.empty());
    group.SetAllowSwitchOff(true);
    Tap({50, 50});
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleGroupTest, SilentSetInGroupSilencesTheOthersToo) {
    runtime.Step();
    calls.clear();
    c->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a->isOn());
    // a was turned off as a result of the silent call, so it stays silent as well.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ToggleGroupTest, SetAllTogglesOffEvenWhenSwitchOffIsNotAllowed) {
    runtime.Step();
    group.SetAllTogglesOff(false);
    // A tap could not bring the group to this state, as the last toggle refuses to go off; the
    // call does so and leaves that rule in force.
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff());
}

TEST_F(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
    runtime.Step();
    Destroy(b->gameObject());
    // Gives the destruction a frame to go through before the group is used again.
    runtime.Step();
    c->SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{c}));
}

}  // namespace
}  // namespace engine::test
