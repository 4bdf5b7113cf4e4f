// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "core/commandrunner/Commands.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace Oxel::Coroutines {

class CoroutineCommandRunner;

// A routine command that a runner can start now or later, and stop.
class ICoroutineCommand : public Commands::IExecute {
  public:
    virtual int Id() const = 0;
    virtual std::shared_ptr<ICoroutineCommand> Recycle() = 0;

    // Told by the runner that starts it, so that the command's own Stop ends that runner's routine.
    virtual void BindRunner(engine::Ref<CoroutineCommandRunner> runner) {}
};

using CoroutineCommandPtr = std::shared_ptr<ICoroutineCommand>;

template <class... Args>
using YieldCommandDelegate = std::function<engine::Routine(Args...)>;

class ICoroutineCommandRunner {
  public:
    virtual ~ICoroutineCommandRunner() = default;
    virtual void Stop(const CoroutineCommandPtr& command) = 0;
};

// Plain routines on the runner's object, recorded nowhere.
class IUnmanagedCoroutineRunner {
  public:
    virtual ~IUnmanagedCoroutineRunner() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(engine::RoutineHandle handle) = 0;
};

}  // namespace Oxel::Coroutines
