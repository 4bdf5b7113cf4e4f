// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/base/Result.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Input.h"

namespace engine {

// Input played as routines over frames, for scripts and tests. Points are screen pixels from the
// bottom-left corner; each routine ends once the event system has handled its last event.
class ScriptedInput {
  public:
    // Touch ids used: 0 for taps and drags, 0 and 1 for pinches.
    static constexpr int kPrimaryTouch = 0;
    static constexpr int kSecondTouch = 1;

    static Routine Tap(Vector2 point);
    // Presses, moves in a straight line over the given seconds (unscaled, so a paused game does not hold a
    // script), then releases.
    static Routine Drag(Vector2 from, Vector2 to, float seconds);
    // Two touches either side of the centre on a horizontal line, their distance going from one value to
    // the other.
    static Routine Pinch(Vector2 centre, float fromDistance, float toDistance, float seconds);
    static Routine Key(KeyCode key);
    static Routine Type(std::string text);

    // The screen centre of an active object's rectangle, found by name.
    static Result<Vector2> CentreOf(const std::string& objectName);
};

}  // namespace engine
