// SPDX-License-Identifier: MIT
#include "core/commandrunner/CoroutineCommandCore.h"

namespace Oxel::Coroutines::Internals {

// Runs a command's function as a nested routine with the executing flag raised around it. The
// routine owns a shared pointer to the command, which keeps it alive while suspended.
engine::Routine CoroutineCommandCore::ExecuteForYield() {
    return Run(SharedSelf());
}

engine::Routine CoroutineCommandCore::Run(std::shared_ptr<CoroutineCommandCore> self) {
    self->isExecuting_ = true;
    {
        core::StartedRoutine started = self->StartFunction();
        if (started.routine.valid()) co_await std::move(started.routine);
    }
    // A routine stopped midway does not get here, so the command's Stop lowers the flag itself.
    self->isExecuting_ = false;
}

}  // namespace Oxel::Coroutines::Internals
