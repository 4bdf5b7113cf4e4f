// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace catalogue {

// A filter expression that does not parse, names an unknown column or cannot be evaluated. The
// message is the data table's own text, for example "Cannot find column [x].".
class ExpressionError : public std::runtime_error {
  public:
    enum class Kind { Syntax, Evaluate };
    ExpressionError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind GetKind() const { return kind_; }

  private:
    Kind kind_;
};

// A unique-key violation or a null key value, with the data table's text.
class ConstraintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A typed cell read or write whose type does not match the column's, or an unknown column.
class CellTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace catalogue
