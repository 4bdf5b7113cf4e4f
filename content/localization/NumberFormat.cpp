// SPDX-License-Identifier: MIT
#include "content/localization/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content {
namespace {

// Turns a value into a string of decimal digits once, then builds the formats from those digits,
// so rounding never goes back to binary arithmetic; X alone works from the raw bits. FormatValue
// fills a Number and hands it to Standard for a letter with an optional precision, or to
// CustomFormat for anything else. Both work on a copy of the Decimal, round it first and lay it
// out afterwards, because the layout helpers do not round. A custom section is read twice: Scan
// measures it, then Custom writes it with that Layout.
constexpr int kMaxPrecision = 99;

// value = 0.digits × 10^point; no trailing zeros, so zero has no digits.
struct Decimal {
    std::string digits;
    // 1234.5 is "12345" with point 4, 1200 is "12" with point 4, and 0.05 is "5" with point -1.
    int point = 0;
    // Kept apart from the digits, so a floating -0.0 has it set with no digits; Signed leaves out
    // the minus there.
    bool negative = false;

    bool zero() const { return digits.empty(); }
};

// Restores the form the other helpers count on. Zeros at the end carry no value, but each one
// removed from the front moves the point down: "0050" with point 2 becomes "5" with point 0, still
// 0.5.
void Trim(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    if (d.digits.empty()) d.point = 0;
}

// The digit count is taken before trimming, so 1200 keeps point 4 after its zeros go.
Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.negative = negative;
    Trim(d);
    return d;
}

// Needs a finite value. Staying in type F matters: to_chars without a precision gives the shortest
// digits that read back as the same F, so a float 0.1 yields "1" and not the longer digits of its
// double.
template <class F>
Decimal FromFloating(F value) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0) return d;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    // Scientific text has one digit before its point while Decimal has none, hence the + 1:
    // "1.2345e+03" gives digits "12345" and point 4. stoi accepts the leading plus.
    d.point = std::stoi(std::string(text.substr(e + 1))) + 1;
    Trim(d);
    return d;
}

// Keeps `decimals` digits after the point, the half rounding away from zero.
void Round(Decimal& d, int decimals) {
    // The count of leading digits that survive. `decimals` may be negative, which E and G use to
    // round left of the point.
    const long keep = static_cast<long>(d.point) + decimals;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The first dropped digit decides alone, as the sign is stored elsewhere. It is a decimal
    // digit, so 2.675 at two decimals gives 2.68 whatever its binary value is.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        // Carries through nines. 9.99 at one decimal keeps "99", which turns to "00"; the carry
        // then runs off the front, giving "100" with point 2, and Trim leaves "1", which is 10.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Trim(d);
}

// Positions outside the stored digits read as 0 on both sides: the zeros after the point in 0.05,
// and the trimmed ones of 1200.
char DigitAt(const Decimal& d, long position) {
    return position >= 0 && position < static_cast<long>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(position)]
               : '0';
}

// Empty for a value below 1. Callers that want a leading "0" add it, while Custom uses the empty
// text to let # print nothing.
std::string IntegerDigits(const Decimal& d) {
    std::string out;
    for (long i = 0; i < d.point; ++i) out += DigitAt(d, i);
    return out;
}

// All digits after the point, at least `minimum`.
std::string FractionDigits(const Decimal& d, int minimum) {
    std::string out;
    const long last =
        std::max<long>(static_cast<long>(d.digits.size()), static_cast<long>(d.point) + minimum);
    // Starts at the point even when that is negative: 0.05 reads positions -1 and 0 and gives
    // "05".
    for (long i = d.point; i < last; ++i) out += DigitAt(d, i);
    return out;
}

// A comma goes in wherever the digits still to come are a multiple of three, so 1234567 gets one
// before the 2 and one before the 5. The test on i keeps "123456" from starting with a comma.
std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Expects d to be rounded to `decimals` already, since substr cuts digits off without rounding.
// The sign is left to Signed.
std::string Fixed(const Decimal& d, int decimals, bool group) {
    std::string whole = IntegerDigits(d);
    if (whole.empty()) whole = "0";
    std::string out = group ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + FractionDigits(d, decimals).substr(0, static_cast<std::size_t>(decimals));
    return out;
}

// minDigits only pads: 5 with three digits is "+005", and a longer exponent is written whole.
std::string Exponent(int exponent, int minDigits, bool plus) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "-" : (plus ? "+" : "")) + digits;
}

// d.ddd plus the exponent; `pad` writes exactly `mantissaDecimals` digits, else all there are.
std::string Scientific(const Decimal& d, int mantissaDecimals, char letter, int exponentDigits, bool pad) {
    // One less than point, because the first digit moves in front of the decimal point.
    const int exponent = d.zero() ? 0 : d.point - 1;
    std::string out(1, DigitAt(d, 0));
    const long count = pad ? mantissaDecimals : static_cast<long>(d.digits.size()) - 1;
    std::string fraction;
    for (long i = 1; i <= count; ++i) fraction += DigitAt(d, i);
    if (!fraction.empty()) out += "." + fraction;
    return out + letter + Exponent(exponent, exponentDigits, true);
}

// `integral` tells the type the value came from, not whether it is whole: a double 5.0 is not
// integral, so D and X refuse it.
struct Number {
    Decimal value;
    bool integral = false;
    std::uint64_t bits = 0;  // the two's complement form, for X
    int generalDigits = 15;  // significant digits of G, and where it turns to exponent notation
};

// Looks at the rounded value, so -0.001 under F2 is "0.00" without a minus.
std::string Signed(const Number& n, const Decimal& rounded, std::string text) {
    return (n.value.negative && !rounded.zero()) ? "-" + std::move(text) : text;
}

// A precision of -1 means none was given, and each case picks its own default.
std::optional<std::string> Standard(const Number& n, char letter, int precision) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    Decimal d = n.value;
    switch (upper) {
        case 'D': {
            if (!n.integral) return std::nullopt;
            std::string digits = d.zero() ? "0" : IntegerDigits(d);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            // The sign goes on after the padding and does not count as a digit: -5 under D3 is
            // "-005".
            return Signed(n, d, digits);
        }
        case 'X': {
            if (!n.integral) return std::nullopt;
            char buffer[32];
            // Written from the 64-bit pattern and without a sign, so -1 is sixteen F's. A
            // lower-case x keeps the lower-case digits of to_chars.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n.bits, 16);
            std::string digits(buffer, end);
            if (letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            Round(d, decimals);
            return Signed(n, d, Fixed(d, decimals, upper == 'N'));
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            // Moving the point multiplies by 100 without arithmetic. It comes before rounding so
            // that the precision applies to the percentage: 0.12345 gives "12.35 %".
            if (!d.zero()) d.point += 2;
            Round(d, decimals);
            return Signed(n, d, Fixed(d, decimals, true) + " %");
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            // Subtracting point makes Round keep decimals + 1 significant digits: 1234.5 under E2
            // keeps "123" and becomes "1.23E+003".
            if (!d.zero()) Round(d, decimals + 1 - d.point);
            return Signed(n, d, Scientific(d, decimals, letter, 3, true));
        }
        case 'G':
        case 'R': {
            // G keeps 15 significant digits of a double (7 of a float) unless told otherwise; R keeps
            // the shortest digits that read back as the same value.
            int limit = n.generalDigits;
            // G0 counts as no precision and keeps the default limit.
            if (upper == 'G' && precision > 0) limit = precision;
            if (upper == 'G' && !n.integral && !d.zero()) Round(d, limit - d.point);
            // Read after rounding, since a carry can raise it: 999.9 under G3 rounds to 1000,
            // whose exponent 3 reaches the limit, so the result is "1E+03".
            const int exponent = d.zero() ? 0 : d.point - 1;
            // The lower bound leaves 0.0001 (exponent -4) in plain notation, while 0.00001 becomes
            // "1E-05".
            if (!n.integral && (exponent >= limit || exponent < -4))
                return Signed(n, d, Scientific(d, 0, letter == 'g' ? 'e' : 'E', 2, false));
            std::string out = IntegerDigits(d);
            if (out.empty()) out = "0";
            const std::string fraction = FractionDigits(d, 0);
            if (!fraction.empty()) out += "." + fraction;
            return Signed(n, d, out);
        }
        default:
            return std::nullopt;
    }
}

// ---- Custom formats

// The sections of a custom format, split at ';' outside quotes and escapes.
std::vector<std::string> Sections(std::string_view format) {
    // Starts with one section, so out.back() is valid from the first character and an empty format
    // still yields an entry.
    std::vector<std::string> out(1);
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < format.size()) {
            // The backslash is copied with its character, as quotes are, because Scan and Custom
            // interpret the section again. All three loops must agree on this; inside quotes none
            // of them treats a backslash as special.
            out.back() += c;
            out.back() += format[++i];
            continue;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

struct Layout {
    int integerPlaces = 0;  // 0 and # before the point
    // "#0##" gives 3: once a 0 is seen, each later # counts too.
    int minInteger = 0;     // places from the first 0 before the point
    // Runs up to the last 0 after the point, and maxDecimals over all places: "0.0#0#" gives 3 and
    // 4.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    int scale = 0;  // powers of ten: +2 a percent sign, -3 a comma right before the point
    bool hasPoint = false;
};

Layout Scan(const std::string& section) {
    Layout layout;
    char quote = 0;
    bool afterPoint = false;
    bool seenZero = false;
    // A comma's meaning depends on what follows, so it waits here: another digit place makes it
    // grouping, the point or the end makes it scaling. "#,##0,," groups and scales by -6.
    int pendingCommas = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.maxDecimals;
                if (c == '0') layout.minDecimals = layout.maxDecimals;
            } else {
                if (pendingCommas > 0 && layout.integerPlaces > 0) layout.grouping = true;
                pendingCommas = 0;
                ++layout.integerPlaces;
                if (c == '0') seenZero = true;
                if (seenZero) ++layout.minInteger;
            }
        } else if (c == ',' && !afterPoint) {
            ++pendingCommas;
        } else if (c == '.' && !afterPoint) {
            layout.scale -= 3 * pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            layout.hasPoint = true;
        } else if (c == '%') {
            layout.scale += 2;
        }
    }
    if (!afterPoint) layout.scale -= 3 * pendingCommas;
    return layout;
}

// Takes d already scaled and rounded for this layout, and writes no minus sign.
std::string Custom(const std::string& section, const Layout& layout, const Decimal& d) {
    std::string whole = IntegerDigits(d);
    while (static_cast<int>(whole.size()) < layout.minInteger) whole.insert(whole.begin(), '0');
    std::string fraction = FractionDigits(d, layout.minDecimals);
    std::string out;
    char quote = 0;
    bool afterPoint = false;
    int integerPlace = 0;  // placeholders seen before the point
    std::size_t nextWhole = 0;
    std::size_t nextFraction = 0;
    auto emitWhole = [&](std::size_t upTo) {
        for (; nextWhole < upTo; ++nextWhole) {
            out += whole[nextWhole];
            // Grouping counts the digits of the number still to come, not the placeholders, so the
            // commas are right for digits beyond the format's places too.
            const std::size_t left = whole.size() - nextWhole - 1;
            if (layout.grouping && left > 0 && left % 3 == 0) out += ',';
        }
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            if (i + 1 < section.size()) out += section[++i];
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (nextFraction < fraction.size()) out += fraction[nextFraction++];
            } else {
                ++integerPlace;
                // Placeholders take digits from the right; the first one takes every extra digit.
                const int placesLeft = layout.integerPlaces - integerPlace;
                // nextWhole only moves forward, so each digit is written once. 12345 in "00-00":
                // the first place takes "12", the second "3", and after the literal come "4" and
                // "5", giving "123-45".
                const std::size_t upTo =
                    whole.size() > static_cast<std::size_t>(placesLeft) ? whole.size() - placesLeft : 0;
                emitWhole(upTo);
            }
        } else if (c == '.') {
            if (!afterPoint) {
                // Writes what the placeholders did not take: under ".00", which has none before
                // the point, 12.5 still gives "12.50".
                emitWhole(whole.size());
                afterPoint = true;
                // Without fraction digits the point goes too: 3 under "0.##" is "3".
                if (!fraction.empty()) out += '.';
            }
        } else if (c == ',') {
            // grouping or scaling, worked out by Scan
        } else {
            out += c;
        }
    }
    return out;
}

std::string CustomFormat(const Number& n, std::string_view format) {
    const auto sections = Sections(format);
    std::size_t chosen = 0;
    // An empty second section falls back to the first, which then gets an automatic minus. A
    // negative section writes its own marks: -5 under "0;(0)" is "(5)".
    if (n.value.negative && !n.value.zero() && sections.size() >= 2 && !sections[1].empty()) chosen = 1;
    const Layout first = Scan(sections[chosen]);
    Decimal d = n.value;
    // Scaling comes before rounding so that the places apply to the scaled number: 1234567 under
    // "0,,.0" becomes 1.2.
    if (!d.zero()) d.point += first.scale;
    Round(d, first.maxDecimals);
    // A value that rounds to zero takes the zero section when there is one.
    if (d.zero() && sections.size() >= 3 && !sections[2].empty()) {
        const Layout zero = Scan(sections[2]);
        return Custom(sections[2], zero, d);
    }
    std::string text = Custom(sections[chosen], first, d);
    if (chosen == 0 && n.value.negative && !d.zero()) text = "-" + text;
    return text;
}

// A letter followed by digits only is a standard format; a precision above the limit is kMaxPrecision + 1.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    for (char c : format.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    letter = format[0];
    precision = -1;
    // Three or more digits count as above the limit by length alone, so stoi sees at most two and
    // cannot overflow.
    if (format.size() > 1)
        precision = format.size() > 3 ? kMaxPrecision + 1 : std::stoi(std::string(format.substr(1)));
    return true;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format) {
    Number n;
    const auto& value = arg.value();
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* truth = std::get_if<bool>(&value)) return std::string(*truth ? "True" : "False");
    if (auto* whole = std::get_if<std::int64_t>(&value)) {
        const bool negative = *whole < 0;
        // Negated as unsigned, because the lowest int64 has the magnitude 2^63, which an int64
        // cannot hold.
        const std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(*whole) + 1 : static_cast<std::uint64_t>(*whole);
        n.value = FromUnsigned(magnitude, negative);
        n.integral = true;
        n.bits = static_cast<std::uint64_t>(*whole);
    } else if (auto* positive = std::get_if<std::uint64_t>(&value)) {
        n.value = FromUnsigned(*positive, false);
        n.integral = true;
        n.bits = *positive;
    } else if (auto* single = std::get_if<float>(&value)) {
        // Infinities and NaN leave here, before FromFloating, whose exponent parsing needs a
        // finite number; the format is ignored.
        if (!std::isfinite(*single)) return NonFinite(*single);
        n.value = FromFloating(*single);
        n.generalDigits = 7;
    } else {
        const double number = std::get<double>(value);
        if (!std::isfinite(number)) return NonFinite(number);
        n.value = FromFloating(number);
    }
    if (format.empty()) return Standard(n, 'G', -1);
    char letter = 0;
    int precision = -1;
    if (ParseStandard(format, letter, precision)) {
        // Refused outright; a letter with too large a precision is not retried as a custom format.
        if (precision > kMaxPrecision) return std::nullopt;
        return Standard(n, letter, precision);
    }
    return CustomFormat(n, format);
}

}  // namespace content
