// SPDX-License-Identifier: MIT
#include "core/build/DateTime.h"

#include <cctype>
#include <cstdio>

namespace core {
namespace {

using namespace std::chrono;

// A cursor over the text that reads numbers and separators.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Stops after maxDigits even if more digits follow, leaving them for the next read. On failure
    // the cursor has already moved, so callers give up on the whole parse instead of trying
    // another form.
    bool Number(int minDigits, int maxDigits, int& value) {
        int digits = 0;
        value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
               digits < maxDigits) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        lastDigits_ = digits;
        return digits >= minDigits;
    }
    int lastDigits() const { return lastDigits_; }
    bool Literal(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void SkipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Only the text is upper-cased, so word must be given in capitals. The cursor moves on a full
    // match alone, which lets ReadTime try "AM" at the same place after "PM" fails.
    bool Word(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        }
        pos_ += word.size();
        return true;
    }
    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    int lastDigits_ = 0;
};

// The defaults stand for whatever the text leaves out, so a date alone means midnight.
// MakeValidDateTime fills the members by position, so their order matters.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::optional<DateTime> Build(const Fields& f) {
    // Negative months and days must be refused before the casts to unsigned below. Their upper
    // limits are left to date.ok(), which knows month lengths and leap years.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.day < 1 || f.hour < 0 || f.hour > 23 ||
        f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return std::nullopt;
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                              day{static_cast<unsigned>(f.day)}};
    if (!date.ok()) return std::nullopt;
    return DateTime(sys_days(date)) + hours(f.hour) + minutes(f.minute) + seconds(f.second) +
           milliseconds(f.millisecond);
}

// "H:mm[:ss[.fff]]" and, for month/day/year dates, an optional AM or PM.
bool ReadTime(Scanner& s, Fields& f, bool allowMeridiem) {
    if (!s.Number(1, 2, f.hour) || !s.Literal(':') || !s.Number(2, 2, f.minute)) return false;
    if (s.Literal(':')) {
        if (!s.Number(2, 2, f.second)) return false;
        if (s.Literal('.')) {
            int fraction = 0;
            if (!s.Number(1, 7, fraction)) return false;
            // Scales the fraction to milliseconds by its digit count; at most one of the two loops
            // runs. "5" becomes 500, "05" becomes 50, and "1234567" is cut to 123.
            for (int d = s.lastDigits(); d < 3; ++d) fraction *= 10;
            for (int d = s.lastDigits(); d > 3; --d) fraction /= 10;
            f.millisecond = fraction;
        }
    }
    s.SkipSpaces();
    if (allowMeridiem) {
        const bool pm = s.Word("PM");
        const bool am = !pm && s.Word("AM");
        if (am || pm) {
            if (f.hour < 1 || f.hour > 12) return false;
            // The remainder turns hour 12 into 0 before the PM offset: 12 AM gives 0, 12 PM gives
            // 12 and 1 PM gives 13.
            f.hour = f.hour % 12 + (pm ? 12 : 0);
        }
    }
    return true;
}

std::optional<DateTime> ParseMonthFirst(std::string_view text) {
    Scanner s(text);
    Fields f;
    if (!s.Number(1, 2, f.month) || !s.Literal('/') || !s.Number(1, 2, f.day) || !s.Literal('/') ||
        !s.Number(4, 4, f.year)) {
        return std::nullopt;
    }
    s.SkipSpaces();
    if (!s.AtEnd() && !ReadTime(s, f, true)) return std::nullopt;
    if (!s.AtEnd()) return std::nullopt;
    return Build(f);
}

std::optional<DateTime> ParseIso(std::string_view text) {
    Scanner s(text);
    Fields f;
    if (!s.Number(4, 4, f.year) || !s.Literal('-') || !s.Number(2, 2, f.month) || !s.Literal('-') ||
        !s.Number(2, 2, f.day)) {
        return std::nullopt;
    }
    if (s.Literal('T') || s.Literal(' ')) {
        // Once a separator is read a time must follow. AM and PM are not consumed here, so they
        // fail the end check below.
        if (!ReadTime(s, f, false)) return std::nullopt;
    }
    // The result is ignored because the marker is optional. It shifts nothing, as DateTime carries
    // no zone.
    s.Literal('Z');
    if (!s.AtEnd()) return std::nullopt;
    return Build(f);
}

}  // namespace

DateTime MinDateTime() {
    return DateTime(sys_days(year{1} / January / 1));
}

// Checks nothing, so the caller must pass a real date; MakeValidDateTime is the checked form.
DateTime MakeDateTime(int y, unsigned m, unsigned d, int h, int min, int sec) {
    return DateTime(sys_days(year{y} / month{m} / day{d})) + hours(h) + minutes(min) + seconds(sec);
}

std::optional<DateTime> MakeValidDateTime(int y, int m, int d, int h, int min, int sec) {
    return Build(Fields{y, m, d, h, min, sec});
}

std::string FormatGeneral(DateTime value) {
    // Flooring keeps the time of day positive before 1970. One hour before the epoch becomes the
    // previous day at 23:00, where rounding toward zero would give the epoch day and minus one
    // hour.
    const auto dayPoint = floor<days>(value);
    const year_month_day date{dayPoint};
    const hh_mm_ss time{floor<seconds>(value - dayPoint)};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<DateTime> ParseGeneral(std::string_view text) {
    Scanner s(text);
    Fields f;
    if (!s.Number(2, 2, f.month) || !s.Literal('/') || !s.Number(2, 2, f.day) || !s.Literal('/') ||
        !s.Number(4, 4, f.year) || !s.Literal(' ') || !s.Number(2, 2, f.hour) || !s.Literal(':') ||
        !s.Number(2, 2, f.minute) || !s.Literal(':') || !s.Number(2, 2, f.second) || !s.AtEnd()) {
        return std::nullopt;
    }
    return Build(f);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The two forms cannot be confused: "2024-01-02" fails here because "20" is not followed by a
    // slash, and ParseIso then starts afresh with its own scanner.
    if (auto value = ParseMonthFirst(text)) return value;
    return ParseIso(text);
}

}  // namespace core
