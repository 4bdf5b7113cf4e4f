// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <tuple>

#include "engine/routine/Routine.h"

namespace core {

// A routine started from a stored function, with what must outlive it.
struct StartedRoutine {
    engine::Routine routine;
    std::shared_ptr<const void> keepAlive;
};

// Calls a copy of `function` with the bound arguments; the copy lives as long as the routine is kept, so
// that clearing the stored function while its routine runs frees nothing the routine runs on. Empty when
// there is no function.
template <class Function, class Tuple>
StartedRoutine StartCopy(const Function& function, const Tuple& args) {
    if (!function) return {};
    auto copy = std::make_shared<const Function>(function);
    return {std::apply(*copy, args), copy};
}

}  // namespace core
