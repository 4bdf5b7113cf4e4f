// SPDX-License-Identifier: MIT
#include "core/commands/CoroutineCommandBase.h"

namespace Commands {

// Runs a command as one routine: the function's routine to its end, then at most one follow-up.
engine::Routine CoroutineCommandBase::ExecuteForYield() {
    return Run(SharedSelf());
}

engine::Routine CoroutineCommandBase::Run(std::shared_ptr<CoroutineCommandBase> self) {
    self->isExecuting_ = true;
    {
        core::StartedRoutine started = self->StartFunction();
        if (started.routine.valid()) co_await std::move(started.routine);
    }
    self->isExecuting_ = false;
    // A routine follow-up takes precedence; a plain command linked as well is not executed.
    if (auto next = self->FollowUpRoutine()) {
        co_await next->ExecuteForYield();
    } else if (auto command = self->FollowUpCommand()) {
        command->Execute();
    }
}

}  // namespace Commands
