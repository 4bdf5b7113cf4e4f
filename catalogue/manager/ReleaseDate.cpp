// SPDX-License-Identifier: MIT
#include "catalogue/manager/ReleaseDate.h"

#include <chrono>
#include <cstdint>

namespace catalogue {
namespace {

// Turns release date text into a UTC clock value without any locale. ParseReleaseDate trims spaces
// and picks the ISO or the slash form, whose parser walks the text once through a Scanner and
// passes the fields to Make, which checks their ranges. A Scanner holds a view and a position that
// only moves forward, so nothing is tried twice and the text must outlive it. Each parser also
// requires the end of the text, so trailing characters make the result empty instead of being
// ignored.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }
    // At the end this gives '\0', which is no digit and none of the separators asked for below, so
    // the callers need no length check.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // minDigits to maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        // Stops at maxDigits and leaves further digits for the next step: "12024-01-01" read with
        // 4 gives 1202, and the '-' expected next then meets '4' and fails. The callers ask for at
        // most 4 digits, so the value cannot overflow.
        int value = 0, n = 0;
        while (n < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    // Digits of a fraction as milliseconds (further digits are dropped).
    std::optional<int> Fraction() {
        int millis = 0, n = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            // Digits past the third are still consumed, so that a zone after a long fraction is
            // found; "1234567" gives 123.
            if (n < 3) millis = millis * 10 + (Peek() - '0');
            ++pos_;
            ++n;
        }
        if (n == 0) return std::nullopt;
        // Pads short fractions to thousandths: "5" becomes 500 and "05" becomes 50.
        for (int i = n; i < 3; ++i) millis *= 10;
        return millis;
    }
    // Only the text is raised to upper case, so the word must be given in capitals. Nothing is
    // consumed on a mismatch, which lets the caller try another word.
    bool TakeWord(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text_[pos_ + i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != word[i]) return false;
        }
        pos_ += word.size();
        return true;
    }
    void SkipSpaces() {
        while (Peek() == ' ') ++pos_;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<core::DateTime> Make(int year, int month, int day, int hour, int minute, int second,
                                   int millis) {
    using namespace std::chrono;
    // Checked by hand because chrono durations would carry an hour of 25 into the next day. A
    // second of 60 is refused too.
    if (year < 1 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Covers month 0 or 13 and days the month lacks, leap years included: 2023-02-29 is refused,
    // 2024-02-29 passes. It must come before sys_days, which needs a valid date.
    if (!date.ok()) return std::nullopt;
    return core::DateTime(sys_days(date)) + hours(hour) + minutes(minute) + seconds(second) +
           milliseconds(millis);
}

std::optional<core::DateTime> ParseIso(std::string_view text) {
    Scanner s(text);
    auto year = s.Number(4, 4);
    if (!year || !s.Take('-')) return std::nullopt;
    auto month = s.Number(2, 2);
    if (!month || !s.Take('-')) return std::nullopt;
    auto day = s.Number(2, 2);
    if (!day) return std::nullopt;
    if (s.AtEnd()) return Make(*year, *month, *day, 0, 0, 0, 0);
    if (!s.Take('T') && !s.Take(' ')) return std::nullopt;
    auto hour = s.Number(2, 2);
    if (!hour || !s.Take(':')) return std::nullopt;
    auto minute = s.Number(2, 2);
    if (!minute) return std::nullopt;
    int second = 0, millis = 0;
    if (s.Take(':')) {
        auto sec = s.Number(2, 2);
        if (!sec) return std::nullopt;
        second = *sec;
        if (s.Take('.') || s.Take(',')) {
            auto fraction = s.Fraction();
            if (!fraction) return std::nullopt;
            millis = *fraction;
        }
    }
    auto value = Make(*year, *month, *day, *hour, *minute, second, millis);
    if (!value) return std::nullopt;
    if (s.AtEnd() || (s.Take('Z') && s.AtEnd())) return value;
    const char sign = s.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    s.Take(sign);
    auto offsetHours = s.Number(2, 2);
    if (!offsetHours) return std::nullopt;
    // The colon is optional, so "+0530" and "+05:30" mean the same.
    s.Take(':');
    auto offsetMinutes = s.Number(2, 2);
    if (!offsetMinutes || !s.AtEnd() || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    // "2024-05-01T01:00+02:00" becomes 2024-04-30 23:00, so the date itself can change.
    const auto offset = std::chrono::hours(*offsetHours) + std::chrono::minutes(*offsetMinutes);
    // The text is local time at the offset: UTC lies the offset behind it.
    return sign == '+' ? *value - offset : *value + offset;
}

std::optional<core::DateTime> ParseGeneral(std::string_view text) {
    Scanner s(text);
    auto month = s.Number(1, 2);
    if (!month || !s.Take('/')) return std::nullopt;
    auto day = s.Number(1, 2);
    if (!day || !s.Take('/')) return std::nullopt;
    auto year = s.Number(4, 4);
    if (!year) return std::nullopt;
    if (s.AtEnd()) return Make(*year, *month, *day, 0, 0, 0, 0);
    if (!s.Take(' ')) return std::nullopt;
    s.SkipSpaces();
    auto hour = s.Number(1, 2);
    if (!hour || !s.Take(':')) return std::nullopt;
    auto minute = s.Number(2, 2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (s.Take(':')) {
        auto sec = s.Number(2, 2);
        if (!sec) return std::nullopt;
        second = *sec;
    }
    // Without AM or PM the hour counts on the 24-hour clock and Make checks its range.
    int h = *hour;
    if (!s.AtEnd()) {
        if (!s.Take(' ')) return std::nullopt;
        s.SkipSpaces();
        const bool pm = s.TakeWord("PM");
        if (!pm && !s.TakeWord("AM")) return std::nullopt;
        if (!s.AtEnd() || h < 1 || h > 12) return std::nullopt;
        // The remainder maps 12 to 0 first: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        h = (h % 12) + (pm ? 12 : 0);
    }
    return Make(*year, *month, *day, h, *minute, second, 0);
}

}  // namespace

std::optional<core::DateTime> ParseReleaseDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The ISO form has no slash, so one slash settles the form and a failure is not retried with
    // the other parser. Empty text goes to ParseIso and fails at the year.
    if (text.find('/') != std::string_view::npos) return ParseGeneral(text);
    return ParseIso(text);
}

}  // namespace catalogue
