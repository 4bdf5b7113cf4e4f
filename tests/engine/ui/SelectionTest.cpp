// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/log/LogCapture.h"

namespace engine::test {
namespace {

// Checks how the event system keeps its one selected object and tells handlers about changes.
// Recorders on the objects write to a log shared through the fixture, so the order of events
// across objects can be compared. The recorder keeps only a reference, so the log must outlive
// every event it gets.
class SelectRecorder : public Component, public ISelectHandler, public IDeselectHandler {
  public:
    explicit SelectRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnSelect(BaseEventData&) override {
        log_.push_back(name() + ":Select");
        // Tries to clear the selection while the event system is still delivering this one.
        if (reselectOnSelect) EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    void OnDeselect(BaseEventData&) override { log_.push_back(name() + ":Deselect"); }
    bool reselectOnSelect = false;

  private:
    std::vector<std::string>& log_;
};

class SelectionTest : public UiTest {
  protected:
    std::vector<std::string> log;
};

TEST_F(SelectionTest, SelectingAnotherObjectDeselectsTheFirst) {
    GameObject& a = Box("a", {0, 0, 10, 10}).gameObject();
    a.AddComponent<SelectRecorder>(log);
    GameObject& b = Box("b", {0, 0, 10, 10}).gameObject();
    b.AddComponent<SelectRecorder>(log);
    EventSystem& system = *EventSystem::current();
    system.SetSelectedGameObject(&a);
    // Selecting the same object again sends no event. Moving on to b deselects a before b is
    // selected.
    system.SetSelectedGameObject(&a);
    system.SetSelectedGameObject(&b);
    system.SetSelectedGameObject(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Select", "a:Deselect", "b:Select", "b:Deselect"}));
    EXPECT_EQ(system.currentSelectedGameObject(), nullptr);
}

TEST_F(SelectionTest, ChangingTheSelectionFromASelectHandlerIsRefused) {
    GameObject& a = Box("a", {0, 0, 10, 10}).gameObject();
    a.AddComponent<SelectRecorder>(log).reselectOnSelect = true;
    LogCapture capture;
    EventSystem::current()->SetSelectedGameObject(&a);
    // The nested call is refused with a message, and the outer selection of a stands.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Attempting to select nothing while already selecting an object."}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &a);
}

TEST_F(SelectionTest, SelectedObjectReadsAsNoneOnceDestroyed) {
    GameObject& a = Box("a", {0, 0, 10, 10}).gameObject();
    EventSystem::current()->SetSelectedGameObject(&a);
    Destroy(a);
    // The check follows a frame, in which the destruction takes effect.
    runtime.Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine::test
