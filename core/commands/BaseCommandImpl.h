// SPDX-License-Identifier: MIT
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "core/commands/CommandPool.h"
#include "core/commands/ICommand.h"
#include "core/commands/ICoroutineCommand.h"

namespace Commands {

// Starts a routine command on the routine host, which recycles it when it has ended.
void RunOnRoutineHost(std::shared_ptr<ICoroutineCommand> command);

// A plain command of one arity and bound argument types. Each closed type has its own pool and ids.
template <class... Args>
class BaseCommandImpl : public ICommand,
                        public CommandState<std::function<void(Args...)>, Args...>,
                        public std::enable_shared_from_this<BaseCommandImpl<Args...>> {
  public:
    using Action = std::function<void(Args...)>;

    // Public for make_shared only; commands come from Obtain.
    BaseCommandImpl() : id_(PoolOfType().NextId()) {}

    static std::shared_ptr<BaseCommandImpl> Obtain(Args... args, Action action) {
        auto command = PoolOfType().Take();
        if (!command) command = std::make_shared<BaseCommandImpl>();
        command->Init(std::move(action), std::move(args)...);
        command->autoRecycle_ = true;
        return command;
    }

    static CommandPool<BaseCommandImpl>& PoolOfType() {
        static CommandPool<BaseCommandImpl> pool(sizeof...(Args) > 0 ? 2 : 0);
        return pool;
    }

    int Id() const override { return id_; }

    void Execute() override {
        auto self = this->shared_from_this();
        // Copies, so that an action that recycles this command does not pull the ground from under itself.
        if (this->callable_) {
            Action action = this->callable_;
            auto args = this->args_;
            std::apply(action, std::move(args));
        }
        if (auto next = this->followupCommand_) next->Execute();
        if (auto next = this->followUpCoroutine_) RunOnRoutineHost(std::move(next));
        if (autoRecycle_) Recycle();
    }

    bool AutoRecycle() const override { return autoRecycle_; }
    void SetAutoRecycle(bool autoRecycle) override { autoRecycle_ = autoRecycle; }

    std::shared_ptr<ICommand> ThenExecute(std::shared_ptr<ICommand> command) override {
        return this->Link(this->followupCommand_, std::move(command));
    }
    std::shared_ptr<ICoroutineCommand> ThenExecuteForYield(
        std::shared_ptr<ICoroutineCommand> command) override {
        return this->Link(this->followUpCoroutine_, std::move(command));
    }

    std::shared_ptr<ICommand> Recycle() override {
        PoolOfType().Return(*this);
        return nullptr;
    }

    bool TrySetArg(int, const std::any&) requires(sizeof...(Args) == 0) { return false; }

  private:
    std::int32_t id_;
    bool autoRecycle_ = false;
};

}  // namespace Commands
