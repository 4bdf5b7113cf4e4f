// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace content {

// One argument of a composite format text: a whole number, a float or double (kept apart, since a
// float shows fewer digits), a truth value or a text. Implicit, so that arguments read as plain values.
class FormatArg {
  public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<std::int64_t>(value);
        else
            value_ = static_cast<std::uint64_t>(value);
    }
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value)) {}

    const Value& value() const { return value_; }

  private:
    Value value_;
};

}  // namespace content
