// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/commandrunner/ICoroutineCommand.h"
#include "core/util/StartedRoutine.h"
#include "engine/routine/Routine.h"

namespace Oxel::Coroutines::Internals {

// The part of every command that does not depend on its argument. The routine is written here, outside
// the class templates: clang 14 cannot emit coroutines that are inline template members.
class CoroutineCommandCore : public ICoroutineCommand {
  public:
    virtual bool isExecuting() const { return isExecuting_; }
    // A new routine for every call: the function's routine, nested.
    engine::Routine ExecuteForYield() override;

  protected:
    // The function's routine; empty when there is no function.
    virtual core::StartedRoutine StartFunction() = 0;
    virtual std::shared_ptr<CoroutineCommandCore> SharedSelf() = 0;

    bool isExecuting_ = false;

  private:
    static engine::Routine Run(std::shared_ptr<CoroutineCommandCore> self);
};

}  // namespace Oxel::Coroutines::Internals
