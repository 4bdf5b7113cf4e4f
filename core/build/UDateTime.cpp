// SPDX-License-Identifier: MIT
#include "core/build/UDateTime.h"

#include <cstdio>

// Keeps a date-time and its stored text convertible both ways: saving formats the value, loading
// parses the text. The JSON writer formats straight from the value, so it does not depend on
// OnBeforeSerialize having run, while the reader fills the text first and then runs the load step
// on it.
void UDateTime::OnBeforeSerialize() {
    _dateTime = core::FormatGeneral(dateTime);
}

void UDateTime::OnAfterDeserialize() {
    dateTime = core::ParseDateTime(_dateTime).value_or(core::MinDateTime());
}

std::string UDateTime::ToS3String() const {
    using namespace std::chrono;
    // Flooring, unlike truncation, keeps the time of day non-negative for dates before the clock's
    // epoch.
    const auto dayPoint = floor<days>(dateTime);
    const year_month_day date{dayPoint};
    // Seconds are dropped, not rounded: 07:09:59 still gives 0709.
    const hh_mm_ss time{floor<minutes>(dateTime - dayPoint)};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%d%02u%02u_%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return buffer;
}

void to_json(nlohmann::ordered_json& json, const UDateTime& value) {
    json = nlohmann::ordered_json{{"_dateTime", core::FormatGeneral(value.dateTime)}};
}

void from_json(const nlohmann::ordered_json& json, UDateTime& value) {
    value._dateTime = json.value("_dateTime", std::string());
    value.OnAfterDeserialize();
}
