// SPDX-License-Identifier: MIT
#include "ui/shell/LegalDate.h"

namespace LegalDate {
namespace {

// Reads minDigits to maxDigits digits at pos.
bool Number(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // The digit limit also bounds the value: with at most four digits, as ParseConfig asks, n
    // cannot pass 9999.
    int n = 0, digits = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        n = n * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    out = n;
    // On failure pos and out have already changed; ParseConfig gives up at the first failed part,
    // so it does not use them.
    return digits >= minDigits;
}

bool Char(std::string_view s, std::size_t& pos, char c) {
    // Moves pos only on a match.
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<core::DateTime> ParseConfig(std::string_view s) {
    int month = 0, day = 0, year = 0, hour12 = 0, minute = 0;
    std::size_t p = 0;
    if (!Number(s, p, 1, 2, month) || !Char(s, p, '/') || !Number(s, p, 1, 2, day) || !Char(s, p, '/') ||
        !Number(s, p, 4, 4, year) || !Char(s, p, '_') || !Number(s, p, 1, 2, hour12) || !Char(s, p, ':') ||
        !Number(s, p, 2, 2, minute))
        return std::nullopt;
    // All that is left must be exactly AM or PM, so lower case or trailing characters are refused.
    const std::string_view rest = s.substr(p);
    if (rest != "AM" && rest != "PM") return std::nullopt;
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    // Hour 12 counts as 0 before the half-day is added: 12:05AM gives hour 0, 12:05PM gives 12 and
    // 9:42PM gives 21.
    return core::MakeValidDateTime(year, month, day, hour12 % 12 + (rest == "PM" ? 12 : 0), minute, 0);
}

std::optional<core::DateTime> ParseLastUpdate(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    return core::ParseGeneral(s);
}

}  // namespace LegalDate
