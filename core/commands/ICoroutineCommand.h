// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/routine/Routine.h"

class ICommand;

// A pooled function returning a routine, run nested through ExecuteForYield, optionally followed by
// another routine command or a plain command.
class ICoroutineCommand {
  public:
    virtual ~ICoroutineCommand() = default;

    virtual bool isExecuting() const = 0;
    virtual int Id() const = 0;
    virtual std::shared_ptr<ICommand> ThenExecute(std::shared_ptr<ICommand> command) = 0;
    // A new routine for every call.
    virtual engine::Routine ExecuteForYield() = 0;
    virtual std::shared_ptr<ICoroutineCommand> ThenExecuteForYield(
        std::shared_ptr<ICoroutineCommand> command) = 0;
    virtual std::shared_ptr<ICoroutineCommand> Recycle() = 0;
};

using CoroutineCommandPtr = std::shared_ptr<ICoroutineCommand>;
