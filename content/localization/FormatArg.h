// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace content {

// One argument of a composite format text: a whole number, a float or double (kept apart, since a
// float shows its own shortest digits), a truth value or a text.
class FormatArg {
  public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T value) {  // NOLINT(google-explicit-constructor): arguments are written as plain values
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<std::int64_t>(value);
        else
            value_ = static_cast<std::uint64_t>(value);
    }
    FormatArg(bool value) : value_(value) {}                           // NOLINT(google-explicit-constructor)
    FormatArg(float value) : value_(value) {}                          // NOLINT(google-explicit-constructor)
    FormatArg(double value) : value_(value) {}                         // NOLINT(google-explicit-constructor)
    FormatArg(std::string value) : value_(std::move(value)) {}         // NOLINT(google-explicit-constructor)
    FormatArg(std::string_view value) : value_(std::string(value)) {}  // NOLINT(google-explicit-constructor)
    FormatArg(const char* value) : value_(std::string(value)) {}       // NOLINT(google-explicit-constructor)

    const Value& value() const { return value_; }

  private:
    Value value_;
};

}  // namespace content
