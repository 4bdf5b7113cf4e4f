// SPDX-License-Identifier: MIT
#include "core/commandrunner/AnywhereCoroutine.h"

#include "core/util/SoleInstance.h"

namespace Oxel::Coroutines {

// Keeps one shared runner in _instance, obtained and registered through the host helpers, and
// falls back on it to stop a command whose own runner reference is empty.
AnywhereCoroutine* AnywhereCoroutine::Instance() {
    return core::HostOnItsOwnObject(_instance, "AnywhereCoroutine");
}

void AnywhereCoroutine::Awake() {
    core::RegisterHostOrDestroyObject(_instance, this);
}

void AnywhereCoroutine::OnDestroy() {
    // A destroyed duplicate must not clear the slot of the registered runner.
    if (_instance.get() == this) _instance.reset();
}

namespace Internals {

// The runner calls the command's Stop again; the executing flag is already down by then, so that
// call returns at once instead of recursing.
void StopOnRunner(const engine::Ref<CoroutineCommandRunner>& runner, const CoroutineCommandPtr& command) {
    if (runner) {
        runner->Stop(command);
    } else {
        AnywhereCoroutine::Instance()->Stop(command);
    }
}

}  // namespace Internals

}  // namespace Oxel::Coroutines
