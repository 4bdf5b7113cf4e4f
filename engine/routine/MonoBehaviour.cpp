// SPDX-License-Identifier: MIT
#include "engine/routine/MonoBehaviour.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Passes routine calls to the current scheduler with this component as host, the key by which
// StopAllRoutines later finds them. Without a scheduler, stopping does nothing and starting
// returns an empty handle, while the dropped Routine destroys its coroutine before any step has
// run.
RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                        "' is inactive!");
        return {};
    }
    auto* scheduler = RoutineScheduler::Current();
    if (!scheduler) return {};
    return scheduler->Start(std::move(routine), this);
}

void MonoBehaviour::StopRoutine(RoutineHandle handle) {
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->Stop(handle);
}

void MonoBehaviour::StopAllRoutines() {
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->StopAll(this);
}

}  // namespace engine
