// SPDX-License-Identifier: MIT
#include "ui/shell/SlideBack.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/PointerEventData.h"
#include "ui/shell/MenuManager.h"

namespace {

// Turns a horizontal drag into one step back in the menus. The press records the start position,
// drag events only store the newest pointer x, and Update turns the change since the last frame
// into a speed. On release, the total distance or that last speed decides whether MenuBack is
// called.
const char* BoolText(bool v) {
    return v ? "True" : "False";
}

}  // namespace

void SlideBack::Start() {
    // With the default share of 0.25 and a screen 1000 pixels wide the threshold becomes 250. The
    // field is overwritten in place, so this must run just once.
    dragDeltaThreshold *= static_cast<float>(engine::Screen::width());
}

void SlideBack::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    dragStartPos = eventData.position.x;
    pointerX_ = dragStartPos;
    // The speed is measured from this press, never from where the previous drag ended.
    lastPos = dragStartPos;
    dragVelocity = 0;
    eventData.useDragThreshold = false;
}

void SlideBack::OnBeginDrag(engine::PointerEventData& eventData) {
    pointerX_ = eventData.position.x;
    isDragging = true;
}

void SlideBack::OnDrag(engine::PointerEventData& eventData) {
    pointerX_ = eventData.position.x;
}

void SlideBack::Update() {
    if (!isDragging) return;
    const float dt = engine::Time::deltaTime();
    // A frame of zero length keeps the previous speed instead of dividing by zero.
    if (dt > 0) dragVelocity = (pointerX_ - lastPos) / dt;
    lastPos = pointerX_;
}

void SlideBack::OnEndDrag(engine::PointerEventData& eventData) {
    const bool fast = std::fabs(dragVelocity) >= velThreshold;
    const bool far = std::fabs(eventData.position.x - dragStartPos) > dragDeltaThreshold;
    engine::Debug::Log(std::string("Velocity Threshold is ") + BoolText(fast));
    engine::Debug::Log(std::string("Distance Threshold is ") + BoolText(far));
    isDragging = false;
    if ((fast || far) && menuManager) menuManager->MenuBack();
}

void SlideBack::OnDisable() {
    isDragging = false;
}
