// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/routine/Routine.h"

namespace Oxel::Commands {

class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual std::shared_ptr<ICommand> Recycle() = 0;
};

// What can be run as a nested routine and stopped.
class IExecute {
  public:
    virtual ~IExecute() = default;
    virtual void Stop() = 0;
    virtual engine::Routine ExecuteForYield() = 0;
};

template <class TParam>
class IParamCommand {
  public:
    virtual ~IParamCommand() = default;
    virtual void Execute(TParam param) = 0;
};

}  // namespace Oxel::Commands
