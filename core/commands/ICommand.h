// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class ICoroutineCommand;

// A pooled action run synchronously, optionally followed by another command and a routine command.
class ICommand {
  public:
    virtual ~ICommand() = default;

    virtual int Id() const = 0;
    virtual void Execute() = 0;
    virtual bool AutoRecycle() const = 0;
    virtual void SetAutoRecycle(bool autoRecycle) = 0;
    // Both return the follow-up, so that a chain written left to right links each command to the next.
    virtual std::shared_ptr<ICommand> ThenExecute(std::shared_ptr<ICommand> command) = 0;
    virtual std::shared_ptr<ICoroutineCommand> ThenExecuteForYield(
        std::shared_ptr<ICoroutineCommand> command) = 0;
    // Gives the command back to its pool; returns none so that the holder can clear its reference.
    virtual std::shared_ptr<ICommand> Recycle() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;
