// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "core/commands/CommandPool.h"
#include "core/commands/ICommand.h"
#include "core/commands/ICoroutineCommand.h"
#include "engine/routine/Routine.h"

namespace Commands {

// A routine command of one arity and bound argument types. Each closed type has its own pool and ids.
// It never recycles itself: whoever ran it does.
template <class... Args>
class BaseCoroutineCommandImpl : public ICoroutineCommand,
                                 public CommandState<std::function<engine::Routine(Args...)>, Args...>,
                                 public std::enable_shared_from_this<BaseCoroutineCommandImpl<Args...>> {
  public:
    using Function = std::function<engine::Routine(Args...)>;

    // Public for make_shared only; commands come from Obtain.
    BaseCoroutineCommandImpl() : id_(PoolOfType().NextId()) {}

    static std::shared_ptr<BaseCoroutineCommandImpl> Obtain(Args... args, Function function) {
        auto command = PoolOfType().Take();
        if (!command) command = std::make_shared<BaseCoroutineCommandImpl>();
        command->Init(std::move(function), std::move(args)...);
        return command;
    }

    static CommandPool<BaseCoroutineCommandImpl>& PoolOfType() {
        static CommandPool<BaseCoroutineCommandImpl> pool(2);
        return pool;
    }

    bool isExecuting() const override { return isExecuting_; }
    int Id() const override { return id_; }

    std::shared_ptr<ICommand> ThenExecute(std::shared_ptr<ICommand> command) override {
        return this->Link(this->followupCommand_, std::move(command));
    }
    std::shared_ptr<ICoroutineCommand> ThenExecuteForYield(
        std::shared_ptr<ICoroutineCommand> command) override {
        return this->Link(this->followUpCoroutine_, std::move(command));
    }

    engine::Routine ExecuteForYield() override { return Run(this->shared_from_this()); }

    std::shared_ptr<ICoroutineCommand> Recycle() override {
        PoolOfType().Return(*this);
        return nullptr;
    }

  private:
    static engine::Routine Run(std::shared_ptr<BaseCoroutineCommandImpl> self) {
        self->isExecuting_ = true;
        if (self->callable_) {
            // The frame keeps its own copy: a recycle while the routine runs must not free what it runs on.
            Function function = self->callable_;
            auto args = self->args_;
            engine::Routine inner = std::apply(function, std::move(args));
            co_await std::move(inner);
        }
        self->isExecuting_ = false;
        if (auto next = self->followUpCoroutine_) {
            co_await next->ExecuteForYield();
        } else if (auto command = self->followupCommand_) {
            command->Execute();
        }
    }

    bool isExecuting_ = false;
    std::int32_t id_;
};

}  // namespace Commands
