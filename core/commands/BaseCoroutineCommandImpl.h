// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "core/commands/CommandPool.h"
#include "core/commands/CoroutineCommandBase.h"
#include "core/commands/ICommand.h"
#include "core/commands/ICoroutineCommand.h"
#include "engine/routine/Routine.h"

namespace Commands {

// A routine command of one arity and bound argument types. Each closed type has its own pool and ids.
// It never recycles itself: whoever ran it does.
template <class... Args>
class BaseCoroutineCommandImpl : public CoroutineCommandBase,
                                 public CommandState<std::function<engine::Routine(Args...)>, Args...>,
                                 public std::enable_shared_from_this<BaseCoroutineCommandImpl<Args...>> {
  public:
    using Function = std::function<engine::Routine(Args...)>;

    // Public for make_shared only; commands come from Obtain.
    BaseCoroutineCommandImpl() : id_(PoolOfType().NextId()) {}

    // Reuses the most recently returned command of this closed type, else makes one. The id is
    // drawn in the constructor, so a reused command keeps its own: once ids 0 and 1 exist and 1
    // has been recycled, the next call gives 1 again.
    static std::shared_ptr<BaseCoroutineCommandImpl> Obtain(Args... args, Function function) {
        auto command = PoolOfType().Take();
        if (!command) command = std::make_shared<BaseCoroutineCommandImpl>();
        // Init sets only the function and its arguments. The follow-ups are empty at this point
        // because Return cleared them before pooling.
        command->Init(std::move(function), std::move(args)...);
        return command;
    }

    static CommandPool<BaseCoroutineCommandImpl>& PoolOfType() {
        // The 2 reserves storage and creates no commands, so the first Take still finds the pool
        // empty.
        static CommandPool<BaseCoroutineCommandImpl> pool(2);
        return pool;
    }

    int Id() const override { return id_; }

    // A second call replaces the earlier plain follow-up.
    std::shared_ptr<ICommand> ThenExecute(std::shared_ptr<ICommand> command) override {
        return this->Link(this->followupCommand_, std::move(command));
    }
    std::shared_ptr<ICoroutineCommand> ThenExecuteForYield(
        std::shared_ptr<ICoroutineCommand> command) override {
        return this->Link(this->followUpCoroutine_, std::move(command));
    }

    // After this call the next Obtain may hand the same object to another user, so the caller must
    // drop its pointer.
    std::shared_ptr<ICoroutineCommand> Recycle() override {
        PoolOfType().Return(*this);
        return nullptr;
    }

  protected:
    core::StartedRoutine StartFunction() override { return core::StartCopy(this->callable_, this->args_); }
    // Run takes this pointer by value, so its coroutine frame keeps the command alive.
    std::shared_ptr<CoroutineCommandBase> SharedSelf() override { return this->shared_from_this(); }
    std::shared_ptr<ICommand> FollowUpCommand() const override { return this->followupCommand_; }
    std::shared_ptr<ICoroutineCommand> FollowUpRoutine() const override { return this->followUpCoroutine_; }

  private:
    std::int32_t id_;
};

}  // namespace Commands
