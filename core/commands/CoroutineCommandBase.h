// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/commands/ICommand.h"
#include "core/commands/ICoroutineCommand.h"
#include "core/util/StartedRoutine.h"
#include "engine/routine/Routine.h"

namespace Commands {

// The part of every routine command that does not depend on its arguments. The routine itself is
// written here, outside the class templates: clang 14 cannot emit coroutines that are inline template
// members.
class CoroutineCommandBase : public ICoroutineCommand {
  public:
    bool isExecuting() const override { return isExecuting_; }
    // A new routine for every call: the function's routine nested, then the follow-up.
    engine::Routine ExecuteForYield() override;

  protected:
    // The function's routine; empty when there is no function.
    virtual core::StartedRoutine StartFunction() = 0;
    virtual std::shared_ptr<CoroutineCommandBase> SharedSelf() = 0;
    virtual std::shared_ptr<ICommand> FollowUpCommand() const = 0;
    virtual std::shared_ptr<ICoroutineCommand> FollowUpRoutine() const = 0;

  private:
    static engine::Routine Run(std::shared_ptr<CoroutineCommandBase> self);

    bool isExecuting_ = false;
};

}  // namespace Commands
