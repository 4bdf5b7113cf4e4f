// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIObjects.h"

namespace engine::test {

// A runtime on the virtual clock with an 800 x 600 screen, a root canvas and an event system.
class UiTest : public ::testing::Test {
  protected:
    // Input and Screen are reached through static calls, so what an earlier test left there is
    // replaced before the canvas is made. The runtime member is already built when this body
    // creates the first objects.
    UiTest() {
        Input::Reset();
        Screen::SetSize(800, 600);
        runtime.clock().SetTargetFrameRate(60);
        canvasRect = &CreateUIObject("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The runtime is shut down first, while the input and the screen are still as the test had
    // them. The screen then goes back to a fixed 1080 x 1920, not to a size remembered from
    // before.
    ~UiTest() override {
        runtime.Shutdown();
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }

    // A rectangle with an image, placed by its lower-left corner and size in its parent's space, with
    // anchors and pivot at the lower left.
    RectTransform& Box(const std::string& name, GameObject* parent, Rect r) {
        RectTransform& rect = CreateUIObject(name, parent);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(r.min());
        // With both anchors at one point, the size delta is the whole size: {100, 100, 200, 20}
        // covers (100, 100) to (300, 120) of the parent.
        rect.SetSizeDelta(r.size());
        rect.gameObject().AddComponent<Image>();
        return rect;
    }
    RectTransform& Box(const std::string& name, Rect r) { return Box(name, &canvasRect->gameObject(), r); }

    // Pointer steps, one frame each.
    void Down(Vector2 p, int id = 0) {
        // Queuing alone changes nothing a test could see; the step runs the frame that handles it,
        // so a check can follow at once.
        Input::QueueTouchDown(id, p);
        runtime.Step();
    }
    void Move(Vector2 p, int id = 0) {
        Input::QueueTouchMove(id, p);
        runtime.Step();
    }
    void Up(int id = 0) {
        // Takes no position: the pointer is released where it last was.
        Input::QueueTouchUp(id);
        runtime.Step();
    }
    void Tap(Vector2 p) {
        // Press and release fall in two separate frames, with pointer id 0.
        Down(p);
        Up();
    }

    Runtime runtime;
    // Both are set once in the constructor and point to objects that the fixture does not delete.
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

// Records the pointer events it receives, as "Name:Event".
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    // Keeps a reference, so the list must outlive the component. Several recorders may share one
    // list, which then shows the order of events across objects.
    explicit EventRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Add("PotentialDrag");
        // Done before a drag begins, so that the drag need not first pass the threshold distance.
        // While useThreshold is true, the event keeps the setting it came with.
        if (!useThreshold) e.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

    // Read when a press starts a potential drag, so a change counts from the next press.
    bool useThreshold = true;

  private:
    // The name is read at the time of the event; an object called "Box" logs "Box:Down".
    void Add(const char* what) { log_.push_back(name() + ":" + what); }
    std::vector<std::string>& log_;
};

}  // namespace engine::test
