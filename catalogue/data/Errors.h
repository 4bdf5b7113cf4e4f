// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "core/util/ArgumentNullError.h"

namespace catalogue::DataAccess {

// The card-data errors keep the shape of the platform's argument errors: a message, the offending
// parameter's name (several rules put their whole explanation there) and an optional inner cause.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(const std::string& message, std::string paramName = {}, std::exception_ptr inner = nullptr)
        : std::invalid_argument(message), paramName_(std::move(paramName)), inner_(std::move(inner)) {}

    const std::string& ParamName() const { return paramName_; }
    std::exception_ptr InnerException() const { return inner_; }

  private:
    std::string paramName_;
    std::exception_ptr inner_;
};

using ArgumentNullError = core::ArgumentNullError;

class ArgumentOutOfRangeError : public ArgumentError {
  public:
    // Only a parameter name: the platform's standard sentence names it.
    static ArgumentOutOfRangeError ForParam(const std::string& paramName) {
        return ArgumentOutOfRangeError(
            "Specified argument was out of the range of valid values. (Parameter '" + paramName + "')",
            paramName);
    }
    explicit ArgumentOutOfRangeError(const std::string& message, std::string paramName = {})
        : ArgumentError(message, std::move(paramName)) {}
};

// A number text that does not parse.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A number text that parses but does not fit.
class OverflowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A cell read as a type it does not hold, a null among them; the text names both types as the
// platform does ("Unable to cast object of type 'System.DBNull' to type 'System.String'.").
class InvalidCastError : public std::runtime_error {
  public:
    InvalidCastError(const std::string& fromType, const std::string& toType)
        : std::runtime_error("Unable to cast object of type '" + fromType + "' to type '" + toType + "'.") {}
};

// Decompression that this build does not provide.
class NotSupportedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A stream that cannot be read: it ends early or holds bytes its field cannot have.
class StreamFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace catalogue::DataAccess
