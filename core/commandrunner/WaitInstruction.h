// SPDX-License-Identifier: MIT
#pragma once

#include <variant>

#include "engine/routine/Routine.h"

namespace Oxel::Coroutines {

// One of the engine's wait instructions, as a value a command can carry.
using WaitInstruction = std::variant<engine::NextFrame, engine::Seconds, engine::SecondsRealtime,
                                     engine::FixedStep, engine::EndOfFrame, engine::Until>;

}  // namespace Oxel::Coroutines
