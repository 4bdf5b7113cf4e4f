// SPDX-License-Identifier: MIT
#include "telemetry/datadog/GeneralFloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Oxel::DataDog {

// Rounds a float to 7 significant digits in scientific form, then rearranges those digits as plain
// or exponent text. Reading the exponent after rounding keeps the choice of form in step with the
// digits shown.
std::string GeneralFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also equals 0, so it loses its sign here.
    if (value == 0) return "0";

    // to_chars ignores the C locale, so the separator stays "." everywhere.
    char buffer[32];
    // Six digits after the point plus the one before it make seven.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "-1.234568e+08"

    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    constexpr int kPrecision = 7;
    if (exponent >= kPrecision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // 0.00125 has digits "125" and exponent -3, giving "0." + "00" + "125".
    if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // 12.5 has digits "125" and exponent 1, so two digits stand before the point; 1500000 has
    // digits "15" and is padded with five zeros.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace Oxel::DataDog
