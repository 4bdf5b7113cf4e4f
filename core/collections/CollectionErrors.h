// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

#include "core/util/ArgumentNullError.h"

namespace Oxel::Collections::Reorderable {

// A key that the map lacks.
class KeyNotFoundError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// A bad argument: a present key added again, or a stored key that cannot be repaired.
class ArgumentError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

using ArgumentNullError = core::ArgumentNullError;

class NotImplementedError : public std::logic_error {
  public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace Oxel::Collections::Reorderable
