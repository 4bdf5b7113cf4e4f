// SPDX-License-Identifier: MIT
#include "telemetry/TelemetryEventSerializationWrapper.h"

namespace Oxel::Telemetry {

// An event's data is turned here into the JSON document that gets posted. The constructor converts
// each key through the optional scrubber and each value through the free ToJson; the other methods
// assemble and print the result.
TelemetryEventSerializationWrapper::TelemetryEventSerializationWrapper(const std::string& eventName,
                                                                       const TelemetryData& eventData,
                                                                       std::string guid,
                                                                       std::int64_t timestampMs,
                                                                       const PropertyScrubber& scrubber)
    : eventUuid_(std::move(guid)), eventTimestamp_(timestampMs) {
    // ordered_json keeps a replaced member in its first place.
    for (const auto& [key, value] : eventData)
        data_[scrubber ? scrubber(key) : key] = Oxel::Telemetry::ToJson(value);
    // Written after the loop, so the event's own name wins over a data key that converts to
    // "event_name".
    data_["event_name"] = eventName;
}

TelemetryEventSerializationWrapper::Json TelemetryEventSerializationWrapper::ToJson() const {
    Json document = Json::object();
    document["data"] = data_;
    document["event_uuid"] = eventUuid_;
    document["event_timestamp"] = eventTimestamp_;
    return document;
}

std::string TelemetryEventSerializationWrapper::ToJsonText() const {
    // An indent of -1 keeps the text on one line.
    return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Oxel::Telemetry
