// SPDX-License-Identifier: MIT
#include "telemetry/TelemetrySettings.h"

#include "engine/resources/Resources.h"

namespace Oxel::Telemetry {

// Reporting settings are loaded from the resources and mapped to and from JSON here. Find turns a
// load without a result into a null pointer, which callers must check.
std::shared_ptr<TelemetrySettings> TelemetrySettings::Find() {
    return engine::Resources::Load<TelemetrySettings>(kResourceName).value_or(nullptr);
}

void TelemetrySettings::ReadFields(const Json& json) {
    ReadField(json, "dataDogUri", dataDogUri);
    ReadField(json, "dataDogKey", dataDogKey);
    ReadField(json, "pipelineDomain", pipelineDomain);
    ReadField(json, "projectName", projectName);
}

void TelemetrySettings::WriteFields(Json& json) const {
    json["dataDogUri"] = dataDogUri;
    // The key stays out of anything written back.
    json["dataDogKey"] = "";
    // The key names must match those in ReadFields for these values to survive a round trip.
    json["pipelineDomain"] = pipelineDomain;
    json["projectName"] = projectName;
}

}  // namespace Oxel::Telemetry
