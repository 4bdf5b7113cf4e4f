// SPDX-License-Identifier: MIT
#pragma once

#include <type_traits>

#include "core/commandrunner/BaseCoroutineCommandImpl.h"

namespace Oxel::Coroutines {

// Wraps a routine-returning function, alone or with one bound value, in a command from the
// implementation type closed over that value's type. The type is deduced from the value, not from
// the function.
class YieldCommand {
  public:
    static CoroutineCommandPtr Obtain(YieldCommandDelegate<> function) {
        return Internals::BaseCoroutineCommandImpl<>::Obtain(std::move(function));
    }
    template <class TArg1>
    static CoroutineCommandPtr Obtain(TArg1 arg1,
                                      std::type_identity_t<YieldCommandDelegate<TArg1>> function) {
        return Internals::BaseCoroutineCommandImpl<TArg1>::Obtain(std::move(arg1), std::move(function));
    }
};

}  // namespace Oxel::Coroutines
