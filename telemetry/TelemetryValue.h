// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "telemetry/OrderedMap.h"
#include "telemetry/Verbosity.h"

namespace Oxel::Telemetry {

// A GUID value, kept in its 36-character hyphenated text form.
struct Guid {
    std::string text;
    bool operator==(const Guid&) const = default;
};

// One value of an event's data: none, text, integer, boolean, GUID, a verbosity or a number with a fraction
// (such as seconds since the epoch).
using TelemetryValue = std::variant<std::monostate, std::string, std::int64_t, bool, Guid, Verbosity, double>;
using TelemetryData = OrderedMap<TelemetryValue>;
using TelemetryDataPtr = std::shared_ptr<TelemetryData>;

inline TelemetryValue Text(std::string value) {
    return TelemetryValue(std::move(value));
}
inline TelemetryValue Integer(std::int64_t value) {
    return TelemetryValue(value);
}
inline TelemetryValue Number(double value) {
    return TelemetryValue(value);
}

// The value as a log line shows it: booleans as "True"/"False", verbosities by name, none as empty,
// numbers in their shortest exact form.
std::string ToLogText(const TelemetryValue& value);
// The value as the pipeline document holds it: verbosities as their numbers, none as null.
nlohmann::ordered_json ToJson(const TelemetryValue& value);

}  // namespace Oxel::Telemetry
