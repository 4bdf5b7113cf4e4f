// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

// A component that hosts routines. They stop when its object leaves the active hierarchy or is destroyed;
// disabling the component alone leaves them running, as in the phone engine.
class MonoBehaviour : public Component {
  public:
    // Runs the first step at once. On an inactive object nothing starts and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    void OnHostDeactivated() final { StopAllRoutines(); }
};

}  // namespace engine
