// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace core {

// A required argument that is none. The text is the platform's sentence; ParamName() is what the caller
// named, the parameter's name or, where a rule says so, its whole explanation.
class ArgumentNullError : public std::invalid_argument {
  public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(paramName) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace core
