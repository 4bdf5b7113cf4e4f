// SPDX-License-Identifier: MIT
#include "app/window/WindowInput.h"

#include <SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Input.h"

namespace app {

using engine::Input;
using engine::Vector2;

// Translates SDL events into queued engine touches, keys and text. The mouse, touch-screen fingers
// and the Ctrl+wheel pinch draw their touch ids from one shared set, which hands out the lowest
// free number (with 0 and 2 held, the next is 1), so touches held at once never share an id.
// Positions are converted through the stored viewport, so it has to be current before events are
// handled. Handle opens and moves touches, Update closes a pinch by time, and ReleaseAll closes
// everything.
int WindowInput::AllocateTouchId() {
    int id = 0;
    while (touchIdsInUse_.count(id)) ++id;
    touchIdsInUse_.insert(id);
    return id;
}

// An id of -1 means no touch, and erasing from the set tells whether the id was still held, so
// releasing twice queues only one up.
void WindowInput::ReleaseTouch(int id) {
    if (id < 0 || !touchIdsInUse_.erase(id)) return;
    Input::QueueTouchUp(id);
}

void WindowInput::Handle(const SDL_Event& event, double now) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report their fingers as a mouse; the finger events carry them already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            // A further press keeps the touch already held; taking a new id here would leave the
            // old one without a release.
            if (mouseTouch_ >= 0) return;
            mouseTouch_ = AllocateTouchId();
            Input::QueueTouchDown(mouseTouch_, viewport_.ToScreen(static_cast<float>(event.button.x),
                                                                  static_cast<float>(event.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // Moves with no button held have no touch to follow, so hovering queues nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID || mouseTouch_ < 0) return;
            Input::QueueTouchMove(mouseTouch_, viewport_.ToScreen(static_cast<float>(event.motion.x),
                                                                  static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            ReleaseTouch(mouseTouch_);
            mouseTouch_ = -1;
            return;
        case SDL_FINGERDOWN: {
            // A repeated down for a known finger is dropped, since overwriting its entry would
            // lose the id it holds.
            if (fingers_.count(event.tfinger.fingerId)) return;
            const int id = AllocateTouchId();
            fingers_[event.tfinger.fingerId] = id;
            // SDL gives finger positions as a share of the window, so 0.5 across a window 800 wide
            // becomes 400 before the viewport converts it.
            Input::QueueTouchDown(
                id, viewport_.ToScreen(event.tfinger.x * static_cast<float>(viewport_.windowWidth),
                                       event.tfinger.y * static_cast<float>(viewport_.windowHeight)));
            return;
        }
        case SDL_FINGERMOTION:
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                Input::QueueTouchMove(
                    it->second,
                    viewport_.ToScreen(event.tfinger.x * static_cast<float>(viewport_.windowWidth),
                                       event.tfinger.y * static_cast<float>(viewport_.windowHeight)));
            }
            return;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                ReleaseTouch(it->second);
                fingers_.erase(it);
            }
            return;
        case SDL_MOUSEWHEEL:
            Wheel(event.wheel, now);
            return;
        case SDL_KEYUP:
            // The released key's own symbol overrides the modifier bits, so letting go of either
            // Ctrl key clears the flag whatever they say.
            ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0 && event.key.keysym.sym != SDLK_LCTRL &&
                        event.key.keysym.sym != SDLK_RCTRL;
            return;
        case SDL_KEYDOWN:
            ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0 || event.key.keysym.sym == SDLK_LCTRL ||
                        event.key.keysym.sym == SDLK_RCTRL;
            // Auto-repeats stop here, after the Ctrl state is refreshed, so holding Escape queues
            // one key.
            if (event.key.repeat) return;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    Input::QueueKey(engine::KeyCode::Escape);
                    return;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    Input::QueueKey(engine::KeyCode::Return);
                    return;
                default:
                    return;
            }
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            return;
        case SDL_TEXTEDITING:
            // An input method's uncommitted text; an empty one ends the composition.
            Input::QueueComposition(event.edit.text, event.edit.start);
            return;
        default:
            return;
    }
}

void WindowInput::Wheel(const SDL_MouseWheelEvent& wheel, double now) {
    if (!ctrlHeld_ || wheel.y == 0) return;
    // The first step fixes the centre for the whole pinch, even if the mouse moves on, and puts
    // two touches 100 to either side of it.
    if (!pinching_) {
        pinching_ = true;
        pinchCentre_ = viewport_.ToScreen(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
        pinchDistance_ = kPinchStartDistance;
        pinchA_ = AllocateTouchId();
        pinchB_ = AllocateTouchId();
        Input::QueueTouchDown(pinchA_, pinchCentre_ - Vector2(pinchDistance_ / 2, 0));
        Input::QueueTouchDown(pinchB_, pinchCentre_ + Vector2(pinchDistance_ / 2, 0));
    }
    // Up spreads the fingers (zoom in), down brings them together.
    const float steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(wheel.y)
                                                                  : static_cast<float>(wheel.y);
    // Each step multiplies the distance by 1.1, so two steps up take 200 to 242 and two down undo
    // them. The floor of 20 stops the touches from meeting.
    pinchDistance_ = std::max(20.f, pinchDistance_ * std::pow(1 + kPinchStepShare, steps));
    Input::QueueTouchMove(pinchA_, pinchCentre_ - Vector2(pinchDistance_ / 2, 0));
    Input::QueueTouchMove(pinchB_, pinchCentre_ + Vector2(pinchDistance_ / 2, 0));
    lastWheel_ = now;
}

void WindowInput::EndPinch() {
    if (!pinching_) return;
    pinching_ = false;
    ReleaseTouch(pinchA_);
    ReleaseTouch(pinchB_);
    pinchA_ = pinchB_ = -1;
}

void WindowInput::Update(double now) {
    // Each wheel step renews lastWheel_, so a last step at 10.0 ends the pinch in the first Update
    // at 10.25 or later.
    if (pinching_ && now - lastWheel_ >= kPinchIdleSeconds) EndPinch();
}

WindowInput::TextInputChange WindowInput::TextInputWanted() {
    TextInputChange change;
    const bool wanted = Input::textInputWanted();
    const engine::Rect area = wanted ? Input::textInputRect() : engine::Rect{};
    // While no text is wanted the area is ignored; while it is wanted, a moved or resized field
    // also counts as a change.
    if (wanted == textInputOn_ && (!wanted || area == textInputArea_)) return change;
    change.changed = true;
    change.on = wanted;
    textInputOn_ = wanted;
    textInputArea_ = area;
    if (wanted) {
        // Screen pixels from the bottom-left to window coordinates from the top-left.
        const Viewport& v = viewport_;
        // A scale of zero falls back to 1 instead of dividing by it. With scale 2, a screen 1920
        // high, a field top at 420 and no viewport offset, y is (1920 - 420) / 2 = 750.
        const float s = v.scale() > 0 ? 1 / v.scale() : 1;
        change.x = v.x + static_cast<int>(std::lround(area.x * s));
        change.y =
            v.y + static_cast<int>(std::lround((static_cast<float>(v.screenHeight) - area.yMax()) * s));
        change.width = static_cast<int>(std::lround(area.width * s));
        change.height = static_cast<int>(std::lround(area.height * s));
    }
    return change;
}

void WindowInput::ReleaseAll() {
    EndPinch();
    ReleaseTouch(mouseTouch_);
    mouseTouch_ = -1;
    // ReleaseTouch changes only the id set, not this map, so the loop is valid. Once the map is
    // cleared, later moves and ups of these fingers are ignored until a new down.
    for (const auto& [finger, id] : fingers_) ReleaseTouch(id);
    fingers_.clear();
}

}  // namespace app
