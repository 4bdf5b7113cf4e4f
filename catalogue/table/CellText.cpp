// SPDX-License-Identifier: MIT
#include "catalogue/table/CellText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace catalogue::CellText {

namespace {
// Turns stored cell words into invariant text. Narrow handles values that fit one 64-bit word and
// Wide those that fill two; both copy the raw bytes back into the typed value with memcpy, then
// format it directly or pass it to a formatter for its type. Narrow reads the first sizeof(T)
// bytes of the word, so a cell must have been stored from the same end. The functions share no
// state and return new strings.
template <class T>
T As(std::uint64_t w) {
    T v;
    std::memcpy(static_cast<void*>(&v), &w, sizeof(T));
    return v;
}

// Proleptic Gregorian date from a day count since 0001-01-01.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    // Years are counted from 1 March, which puts the leap day last and keeps month lengths
    // regular. Day 0 gives z = 306, so era 0, yoe 0, doy 306 and mp 10; that maps to day 1, month
    // 1, and the January correction below makes the year 1.
    std::int64_t z = days - 719162 + 719468;  // shift to days since 0000-03-01 via the Unix epoch
    // Division truncates toward zero, so a negative z is lowered first to get the floor; doe then
    // stays within 0 to 146096.
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t yy = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}
}  // namespace

// Encodes one UTF-16 unit as UTF-8. A 16-bit value needs three bytes at most, so there is no
// four-byte branch. U+00E9 gives C3 A9, and U+20AC gives E2 82 AC.
std::string OfChar(char16_t c) {
    std::string out;
    std::uint32_t u = c;
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return out;
}

std::string OfDouble(double v) {
    // Handled first because to_chars would spell these values "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // which fits easily in the buffer. It adds no terminator, so res.ptr marks the end.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string OfDecimal(const Decimal& d) {
    // 96-bit unsigned integer to decimal digits by repeated division.
    std::uint32_t parts[3] = {d.hi, d.mid, d.lo};
    std::string digits;
    while (parts[0] || parts[1] || parts[2]) {
        std::uint64_t rem = 0;
        for (auto& p : parts) {
            std::uint64_t cur = (rem << 32) | p;
            p = static_cast<std::uint32_t>(cur / 10);
            rem = cur % 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + rem));
    }
    int scale = d.Scale();
    while (static_cast<int>(digits.size()) <= scale) digits.insert(digits.begin(), '0');
    if (scale > 0) digits.insert(digits.end() - scale, '.');
    if (d.Negative()) digits.insert(digits.begin(), '-');
    return digits;
}

double DecimalToDouble(const Decimal& d) {
    // Joins the three words in base 2^32. A double holds 53 significant bits, so a large decimal
    // is rounded here.
    double v = (static_cast<double>(d.hi) * 4294967296.0 + d.mid) * 4294967296.0 + d.lo;
    v /= std::pow(10.0, d.Scale());
    return d.Negative() ? -v : v;
}

std::string OfDateTime(DateTime t) {
    std::int64_t ticks = t.ticks;
    std::int64_t days = ticks / 864000000000LL;
    // Whole seconds within the day; any fraction of a second is dropped. One day plus 3661 seconds
    // prints as "01/02/0001 01:01:01".
    std::int64_t rest = (ticks % 864000000000LL) / 10000000LL;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", m, d, y, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buf;
}

std::string OfTimeSpan(TimeSpan t) {
    // The magnitude is taken in unsigned arithmetic because the lowest 64-bit value has no
    // positive signed counterpart.
    std::uint64_t ticks =
        t.ticks < 0 ? 0 - static_cast<std::uint64_t>(t.ticks) : static_cast<std::uint64_t>(t.ticks);
    std::uint64_t days = ticks / 864000000000ULL;
    std::uint64_t secs = ticks / 10000000ULL % 86400;
    std::uint64_t frac = ticks % 10000000ULL;
    char buf[64];
    // n is the write position shared by the optional parts. Days appear only when non-zero and the
    // fraction always has seven digits: 36 hours gives "1.12:00:00", and -15000000 ticks gives
    // "-00:00:01.5000000".
    int n = std::snprintf(buf, sizeof buf, "%s", t.ticks < 0 ? "-" : "");
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", static_cast<unsigned>(secs / 3600),
                       static_cast<unsigned>(secs / 60 % 60), static_cast<unsigned>(secs % 60));
    if (frac) std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(frac));
    return buf;
}

std::string Narrow(ColumnType type, std::uint64_t w) {
    using C = ColumnType;
    switch (type) {
        case C::Boolean:
            return As<bool>(w) ? "True" : "False";
        case C::Byte:
        case C::CardCategory:
            return std::to_string(As<std::uint8_t>(w));
        case C::SByte:
            return std::to_string(As<std::int8_t>(w));
        case C::Char:
            return OfChar(As<char16_t>(w));
        case C::Int16:
            return std::to_string(As<std::int16_t>(w));
        case C::UInt16:
            return std::to_string(As<std::uint16_t>(w));
        case C::Int32:
            return std::to_string(As<std::int32_t>(w));
        case C::UInt32:
            return std::to_string(As<std::uint32_t>(w));
        case C::Int64:
            return std::to_string(As<std::int64_t>(w));
        case C::UInt64:
            return std::to_string(w);
        case C::Single:
            return OfDouble(As<float>(w));
        case C::Double:
            return OfDouble(As<double>(w));
        case C::DateTime:
            return OfDateTime(DateTime{As<std::int64_t>(w)});
        case C::TimeSpan:
            return OfTimeSpan(TimeSpan{As<std::int64_t>(w)});
        // Text, byte strings and the two-word types end here with an empty string; DataTable::Text
        // deals with them before calling.
        default:
            return {};
    }
}

// Any type other than Decimal is read as a Guid, so callers must pass only those two. Both structs
// fill the two words exactly.
std::string Wide(ColumnType type, const std::uint64_t words[2]) {
    if (type == ColumnType::Decimal) {
        Decimal d;
        std::memcpy(static_cast<void*>(&d), words, sizeof d);
        return OfDecimal(d);
    }
    Guid g;
    std::memcpy(static_cast<void*>(&g), words, sizeof g);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.data1, g.data2,
                  g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                  g.data4[7]);
    return buf;
}

}  // namespace catalogue::CellText
