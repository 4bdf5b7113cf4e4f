// SPDX-License-Identifier: MIT
#include "catalogue/table/FilterValue.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "catalogue/table/CellText.h"
#include "engine/base/AsciiText.h"

namespace catalogue::filter {

namespace {

// Converts filter values to text, numbers and booleans, and orders numbers of mixed kinds.
// TextToNumber takes its target type from the other operand, so that its result can be set against
// that operand in CompareNumbers; AsNumber prepares a boolean in the same way. A text that does
// not parse is reported by a false return, whereas Fail and CannotPerform leave by throwing an
// ExpressionError. Nothing is kept between calls.
std::string_view TrimWhite(std::string_view s) {
    auto white = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

// The lower bound is signed and the upper one unsigned, so that one struct can hold both the Int64
// minimum and the UInt64 maximum.
struct IntRange {
    std::int64_t min;
    std::uint64_t max;
};

bool IntegerRangeOf(std::string_view type, IntRange& r) {
    static const std::pair<std::string_view, IntRange> kRanges[] = {
        {"System.Byte", {0, 255}},
        {"CardDatabase.DataAccess.CardCategory", {0, 255}},
        {"System.SByte", {-128, 127}},
        {"System.Int16", {-32768, 32767}},
        {"System.UInt16", {0, 65535}},
        {"System.Int32", {INT32_MIN, INT32_MAX}},
        {"System.UInt32", {0, UINT32_MAX}},
        {"System.Int64", {INT64_MIN, static_cast<std::uint64_t>(INT64_MAX)}},
        {"System.UInt64", {0, UINT64_MAX}},
    };
    for (const auto& [name, range] : kRanges)
        if (name == type) return r = range, true;
    return false;
}

}  // namespace

// Unknown gives the default Value, a null of type System.DBNull.
Value BoolValue(Tri t) {
    Value v;
    if (t == Tri::Unknown) return v;
    v.t = VT::Bool;
    v.type = kBoolean;
    v.b = t == Tri::True;
    return v;
}

[[noreturn]] void Fail(const std::string& message) {
    throw ExpressionError(ExpressionError::Kind::Evaluate, message);
}

[[noreturn]] void CannotPerform(std::string_view op, std::string_view a, std::string_view b) {
    Fail("Cannot perform '" + std::string(op) + "' operation on " + std::string(a) + " and " +
         std::string(b) + ".");
}

std::string ValueText(const Value& v) {
    switch (v.t) {
        case VT::Bool:
            return v.b ? "True" : "False";
        case VT::Int:
            return std::to_string(v.i);
        case VT::UInt:
            return std::to_string(v.u);
        case VT::Double:
            return CellText::OfDouble(v.d);
        case VT::Text:
            return std::string(v.Str());
        case VT::DateTime:
            return CellText::OfDateTime(DateTime{v.i});
        case VT::TimeSpan:
            return CellText::OfTimeSpan(TimeSpan{v.i});
        // Null, Char, Guid and Bytes have no text form here and give their type name.
        default:
            return std::string(v.type);
    }
}

bool ParseBool(std::string_view s, bool& out) {
    s = TrimWhite(s);
    auto eq = [&](std::string_view w) { return engine::AsciiEqualsIgnoreCase(s, w); };
    if (eq("true")) return out = true, true;
    if (eq("false")) return out = false, true;
    return false;
}

// The text read as a number of the other side's type, as the platform converts it.
bool TextToNumber(std::string_view text, const Value& like, Value& out) {
    std::string_view s = TrimWhite(text);
    IntRange range;
    // Set before any parsing, so out holds a usable number only after a true return.
    out.type = like.type;
    if (like.t != VT::Double && IntegerRangeOf(like.type, range)) {
        std::size_t k = 0;
        bool negative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
        if (k >= s.size()) return false;
        std::uint64_t mag = 0;
        for (; k < s.size(); ++k) {
            if (s[k] < '0' || s[k] > '9') return false;
            unsigned digit = static_cast<unsigned>(s[k] - '0');
            // Tests for overflow before multiplying: with mag at 1844674407370955161 a digit 5
            // passes and gives the UInt64 maximum, while a 6 lowers the limit to
            // 1844674407370955160 and is refused.
            if (mag > (UINT64_MAX - digit) / 10) return false;
            mag = mag * 10 + digit;
        }
        if (negative) {
            // The magnitude of INT64_MIN is one above INT64_MAX, and negating it as a signed
            // number would overflow, so it is a case of its own below.
            if (mag > static_cast<std::uint64_t>(INT64_MAX) + 1) return false;
            std::int64_t v = mag == static_cast<std::uint64_t>(INT64_MAX) + 1
                                 ? INT64_MIN
                                 : -static_cast<std::int64_t>(mag);
            if (v < range.min) return false;
            out.t = VT::Int;
            out.i = v;
        } else {
            if (mag > range.max) return false;
            // A non-negative result is a UInt even for a signed type; CompareNumbers copes with
            // the mix.
            out.t = VT::UInt;
            out.u = mag;
        }
        return true;
    }
    // Floating and decimal: digits with group separators, a point, an exponent.
    std::string cleaned;
    for (char c : s)
        if (c != ',') cleaned.push_back(c);
    if (cleaned.empty()) return false;
    // Keeps out spellings that strtod would accept, such as "inf", "nan" and "0x10".
    for (char c : cleaned)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(cleaned.c_str(), &end);
    // strtod stops at the first character it cannot use: "1.2.3" ends after "1.2" and is refused.
    if (end != cleaned.c_str() + cleaned.size()) return false;
    out.t = VT::Double;
    out.d = d;
    return true;
}

// Both sides must be Int, UInt or Double; a single Double turns the whole comparison into floating
// point.
int CompareNumbers(const Value& a, const Value& b) {
    if (a.t == VT::Double || b.t == VT::Double) {
        auto as = [](const Value& v) {
            return v.t == VT::Double ? v.d
                   : v.t == VT::Int  ? static_cast<double>(v.i)
                                     : static_cast<double>(v.u);
        };
        double x = as(a), y = as(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.t == VT::Int && b.t == VT::Int) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.t == VT::UInt && b.t == VT::UInt) return a.u < b.u ? -1 : (a.u > b.u ? 1 : 0);
    // A negative Int is below any UInt and must be caught before the cast, which would turn -1
    // into 18446744073709551615.
    if (a.t == VT::Int)
        return a.i < 0 ? -1
                       : (static_cast<std::uint64_t>(a.i) < b.u
                              ? -1
                              : (static_cast<std::uint64_t>(a.i) > b.u ? 1 : 0));
    // Only UInt against Int is left here, so the swapped call ends in the branch above.
    return -CompareNumbers(b, a);
}

Value AsNumber(const Value& v) {
    if (v.t != VT::Bool) return v;
    // The copy keeps System.Boolean as its type name, which is what messages show.
    Value n = v;
    n.t = VT::Int;
    n.i = v.b ? 1 : 0;
    return n;
}

}  // namespace catalogue::filter
