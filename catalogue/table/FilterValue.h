// SPDX-License-Identifier: MIT
// Values met while evaluating a filter expression, and the platform table's conversion rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/table/ExpressionError.h"

namespace catalogue::filter {

enum class Tri : std::uint8_t { False, True, Unknown };

enum class VT : std::uint8_t { Null, Bool, Int, UInt, Double, Text, Char, DateTime, TimeSpan, Guid, Bytes };

constexpr std::string_view kDBNull = "System.DBNull";
constexpr std::string_view kBoolean = "System.Boolean";
constexpr std::string_view kString = "System.String";

struct Value {
    VT t = VT::Null;
    std::string_view type = kDBNull;  // the platform's type name, for messages
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view s;    // Text, Bytes
    std::string_view key;  // the text's sort key, when known
    std::uint64_t w[2] = {0, 0};
    char chr[4] = {0, 0, 0, 0};
    std::uint8_t chrLen = 0;
    bool literal = false;  // written in the expression, not read from a cell

    std::string_view Str() const { return chrLen ? std::string_view(chr, chrLen) : s; }
    bool Numeric() const { return t == VT::Int || t == VT::UInt || t == VT::Double; }
};

Value BoolValue(Tri t);
[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void CannotPerform(std::string_view op, std::string_view a, std::string_view b);
std::string ValueText(const Value& v);
bool ParseBool(std::string_view s, bool& out);
// The text read as a number of like's type; false when it is none.
bool TextToNumber(std::string_view text, const Value& like, Value& out);
int CompareNumbers(const Value& a, const Value& b);
// A boolean as 0 or 1; anything else unchanged.
Value AsNumber(const Value& v);

}  // namespace catalogue::filter
