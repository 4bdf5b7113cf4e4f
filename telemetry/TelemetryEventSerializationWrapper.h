// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "telemetry/TelemetryValue.h"

namespace Oxel::Telemetry {

// The JSON document of one posted event: its data under converted keys plus "event_name", a GUID and the
// posting time.
class TelemetryEventSerializationWrapper {
  public:
    using Json = nlohmann::ordered_json;
    using PropertyScrubber = std::function<std::string(const std::string&)>;

    TelemetryEventSerializationWrapper(const std::string& eventName, const TelemetryData& eventData,
                                       std::string guid, std::int64_t timestampMs,
                                       const PropertyScrubber& scrubber);

    const Json& data() const { return data_; }
    const std::string& event_uuid() const { return eventUuid_; }
    std::int64_t event_timestamp() const { return eventTimestamp_; }

    Json ToJson() const;
    // Compact; text that is not UTF-8 is replaced rather than failing the event.
    std::string ToJsonText() const;

  private:
    Json data_ = Json::object();
    std::string eventUuid_;
    std::int64_t eventTimestamp_ = 0;
};

}  // namespace Oxel::Telemetry
