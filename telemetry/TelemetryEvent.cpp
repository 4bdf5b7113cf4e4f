// SPDX-License-Identifier: MIT
#include "telemetry/TelemetryEvent.h"

namespace Oxel::Telemetry {

// These constructors build usage events, filling the inherited data map and priority, which a
// manager reads on send.
CustomEvent::CustomEvent(std::string name, TelemetryDataPtr data, Verbosity priority)
    : name_(std::move(name)) {
    // A null argument keeps the empty map the base class made, so later stamping has somewhere to
    // write.
    if (data) Data = std::move(data);
    EventPriorityLevel = priority;
}

CustomEvent::CustomEvent(std::string name, Verbosity priority, TelemetryDataPtr data)
    : CustomEvent(std::move(name), std::move(data), priority) {}

ActionTakenEvent::ActionTakenEvent(const std::optional<std::string>& action, bool response,
                                   const std::optional<std::string>& responseMessage,
                                   const std::optional<std::string>& targetId, Verbosity priority) {
    EventPriorityLevel = priority;
    // A missing action becomes "Unknown", while a missing message or target becomes empty text, so
    // the event carries all four keys.
    Data->Set("action_type", Text(action.value_or("Unknown")));
    Data->Set("response_type", Text(response ? "Success" : "Failure"));
    Data->Set("response_message", Text(responseMessage.value_or("")));
    Data->Set("target_guid", Text(targetId.value_or("")));
}

}  // namespace Oxel::Telemetry
