// SPDX-License-Identifier: MIT
#include "engine/ui/ScriptedInput.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Share of the way done, 0 to 1, since a start time.
float Progress(float start, float seconds) {
    // A zero or negative duration counts as finished at once, which also avoids dividing by zero:
    // Drag then sends a single move straight to its end point.
    if (seconds <= 0) return 1;
    return std::clamp((Time::unscaledTime() - start) / seconds, 0.f, 1.f);
}

// Side is -1 for the left touch and 1 for the right. Centre x 200 with distance 100 gives x 150
// and x 250, both at the centre's height.
Vector2 PinchPoint(Vector2 centre, float distance, float side) {
    return {centre.x + side * distance / 2, centre.y};
}

}  // namespace

Routine ScriptedInput::Tap(Vector2 point) {
    Input::QueueTouchDown(kPrimaryTouch, point);
    // Waiting a frame keeps press and release in separate frames; the wait after the release gives
    // it a frame to be handled before the routine ends.
    co_await NextFrame{};
    Input::QueueTouchUp(kPrimaryTouch);
    co_await NextFrame{};
}

Routine ScriptedInput::Drag(Vector2 from, Vector2 to, float seconds) {
    Input::QueueTouchDown(kPrimaryTouch, from);
    const float start = Time::unscaledTime();
    for (;;) {
        co_await NextFrame{};
        const float t = Progress(start, seconds);
        Input::QueueTouchMove(kPrimaryTouch, Vector2::Lerp(from, to, t));
        // The test comes after the move is queued, so the clamped t of 1 always places the touch
        // exactly on the end point, however unevenly the frames fall.
        if (t >= 1) break;
    }
    // The last move gets a frame of its own before the touch lifts.
    co_await NextFrame{};
    Input::QueueTouchUp(kPrimaryTouch);
    co_await NextFrame{};
}

Routine ScriptedInput::Pinch(Vector2 centre, float fromDistance, float toDistance, float seconds) {
    Input::QueueTouchDown(kPrimaryTouch, PinchPoint(centre, fromDistance, -1));
    Input::QueueTouchDown(kSecondTouch, PinchPoint(centre, fromDistance, 1));
    const float start = Time::unscaledTime();
    for (;;) {
        co_await NextFrame{};
        const float t = Progress(start, seconds);
        const float distance = Mathf::LerpUnclamped(fromDistance, toDistance, t);
        Input::QueueTouchMove(kPrimaryTouch, PinchPoint(centre, distance, -1));
        Input::QueueTouchMove(kSecondTouch, PinchPoint(centre, distance, 1));
        // As in Drag, the loop ends only after both touches have been sent to the final distance.
        if (t >= 1) break;
    }
    co_await NextFrame{};
    Input::QueueTouchUp(kPrimaryTouch);
    Input::QueueTouchUp(kSecondTouch);
    co_await NextFrame{};
}

Routine ScriptedInput::Key(KeyCode key) {
    Input::QueueKey(key);
    co_await NextFrame{};
}

Routine ScriptedInput::Type(std::string text) {
    Input::QueueText(std::move(text));
    co_await NextFrame{};
}

Result<Vector2> ScriptedInput::CentreOf(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    if (!object) return Fail("no active object named '" + objectName + "'");
    // An object may carry a plain transform with no rectangle, so that case fails with its own
    // message, distinct from a name that was not found.
    auto* rect = dynamic_cast<RectTransform*>(&object->transform());
    if (!rect) return Fail("'" + objectName + "' has no rectangle to tap");
    return rect->WorldCenter();
}

}  // namespace engine
