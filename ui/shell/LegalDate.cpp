// SPDX-License-Identifier: MIT
#include "ui/shell/LegalDate.h"

#include <cstdio>

namespace {

// Reads 1 to maxDigits digits (exactly maxDigits when exact) at pos.
bool Number(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int n = 0, digits = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        n = n * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    out = n;
    return digits >= minDigits;
}

bool Char(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool Valid(const LegalDate& d) {
    return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysIn(d.year, d.month) &&
           d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

}  // namespace

std::optional<LegalDate> LegalDate::ParseConfig(std::string_view s) {
    LegalDate d;
    std::size_t p = 0;
    int hour12 = 0;
    if (!Number(s, p, 1, 2, d.month) || !Char(s, p, '/') || !Number(s, p, 1, 2, d.day) || !Char(s, p, '/') ||
        !Number(s, p, 4, 4, d.year) || !Char(s, p, '_') || !Number(s, p, 1, 2, hour12) || !Char(s, p, ':') ||
        !Number(s, p, 2, 2, d.minute))
        return std::nullopt;
    const std::string_view rest = s.substr(p);
    if (rest != "AM" && rest != "PM") return std::nullopt;
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    d.hour = hour12 % 12 + (rest == "PM" ? 12 : 0);
    if (!Valid(d)) return std::nullopt;
    return d;
}

std::optional<LegalDate> LegalDate::ParseGeneral(std::string_view s) {
    LegalDate d;
    std::size_t p = 0;
    if (!Number(s, p, 2, 2, d.month) || !Char(s, p, '/') || !Number(s, p, 2, 2, d.day) || !Char(s, p, '/') ||
        !Number(s, p, 4, 4, d.year) || !Char(s, p, ' ') || !Number(s, p, 2, 2, d.hour) || !Char(s, p, ':') ||
        !Number(s, p, 2, 2, d.minute) || !Char(s, p, ':') || !Number(s, p, 2, 2, d.second))
        return std::nullopt;
    // A line end left by an editor is not part of the date.
    while (p < s.size() && (s[p] == '\n' || s[p] == '\r' || s[p] == ' ')) ++p;
    if (p != s.size() || !Valid(d)) return std::nullopt;
    return d;
}

std::string LegalDate::ToGeneral() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}
