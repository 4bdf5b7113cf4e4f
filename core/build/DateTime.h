// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A date and time to the millisecond, on the civil calendar from year 1. Zone-free: callers keep UTC.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// 1 January of year 1, 00:00:00: what a date that does not parse becomes.
DateTime MinDateTime();
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
// The same from fields that may name no moment (30 February, 24:00, year 0): none for those.
std::optional<DateTime> MakeValidDateTime(int year, int month, int day, int hour, int minute, int second);

// The general date-and-time text of the invariant culture: "MM/dd/yyyy HH:mm:ss".
std::string FormatGeneral(DateTime value);
// The general form exactly, two digits each but the year's four; none for anything else.
std::optional<DateTime> ParseGeneral(std::string_view text);
// The general form above, a month/day/year date with an optional 12- or 24-hour time, or an ISO 8601
// date with an optional time (a trailing "Z" is accepted); none for anything else.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace core
