// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

// A date and time to the second, as the legal texts' dates carry it.
struct LegalDate {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    auto key() const { return std::tie(year, month, day, hour, minute, second); }
    friend bool operator<(const LegalDate& a, const LegalDate& b) { return a.key() < b.key(); }
    friend bool operator==(const LegalDate& a, const LegalDate& b) { return a.key() == b.key(); }

    // The configuration's form "M/d/yyyy_h:mmtt", for example "1/8/2019_9:42AM".
    static std::optional<LegalDate> ParseConfig(std::string_view text);
    // The general form "MM/dd/yyyy HH:mm:ss" of "lastUpdate.txt".
    static std::optional<LegalDate> ParseGeneral(std::string_view text);
    std::string ToGeneral() const;
};
