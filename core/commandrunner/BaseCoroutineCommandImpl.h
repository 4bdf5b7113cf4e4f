// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/commandrunner/Commands.h"
#include "core/commandrunner/CoroutineCommandCore.h"
#include "core/commandrunner/ICoroutineCommand.h"
#include "core/pools/Pool.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace Oxel::Coroutines::Internals {

// Stops the command on the runner that started it, or on the library's host when that runner is gone.
void StopOnRunner(const engine::Ref<CoroutineCommandRunner>& runner, const CoroutineCommandPtr& command);

// A routine command with no or one bound argument. Each closed type has a pool pre-filled with two
// commands and its own ids.
template <class... Args>
class BaseCoroutineCommandImpl : public CoroutineCommandCore,
                                 public std::enable_shared_from_this<BaseCoroutineCommandImpl<Args...>> {
    static_assert(sizeof...(Args) <= 1);

  public:
    using Function = YieldCommandDelegate<Args...>;

    // Public for the pool only; commands come from Obtain.
    BaseCoroutineCommandImpl() : Id_(NextId()) {}

    static std::shared_ptr<BaseCoroutineCommandImpl> Obtain(Args... args, Function function) {
        auto command = PoolOfType().Obtain();
        command->_action = std::move(function);
        command->args_ = std::tuple<Args...>(std::move(args)...);
        return command;
    }

    static Pools::Pool<BaseCoroutineCommandImpl>& PoolOfType() {
        static Pools::Pool<BaseCoroutineCommandImpl> pool(2);
        return pool;
    }

    int Id() const override { return Id_; }

    std::shared_ptr<ICoroutineCommand> Recycle() override {
        _action = nullptr;
        args_ = {};
        runner_.reset();
        if (auto followup = std::exchange(_followupCommand, nullptr)) followup->Recycle();
        if (auto followup = std::exchange(_followUpCoroutine, nullptr)) followup->Recycle();
        PoolOfType().Recycle(this->shared_from_this());
        return nullptr;
    }

    void Stop() override {
        if constexpr (sizeof...(Args) == 0) {
            engine::Debug::Log("Stopping  " + std::to_string(Id_) + " isExecuting " +
                               (isExecuting_ ? "True" : "False"));
        }
        if (!isExecuting_) return;
        isExecuting_ = false;
        auto self = this->shared_from_this();
        StopOnRunner(runner_, self);
        Recycle();
    }

    void BindRunner(engine::Ref<CoroutineCommandRunner> runner) override { runner_ = std::move(runner); }

  protected:
    core::StartedRoutine StartFunction() override { return core::StartCopy(_action, args_); }
    std::shared_ptr<CoroutineCommandCore> SharedSelf() override { return this->shared_from_this(); }

  private:
    static std::int32_t NextId() {
        static std::int32_t ids = 0;
        return ids++;
    }

    // Nothing in this library sets the follow-ups; Recycle still honours them.
    std::shared_ptr<Commands::ICommand> _followupCommand;
    std::shared_ptr<ICoroutineCommand> _followUpCoroutine;
    Function _action;
    std::int32_t Id_;
    std::tuple<Args...> args_{};
    engine::Ref<CoroutineCommandRunner> runner_;
};

}  // namespace Oxel::Coroutines::Internals
