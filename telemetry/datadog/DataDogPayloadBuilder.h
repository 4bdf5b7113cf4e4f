// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "telemetry/analytics/AnalyticsEvent.h"
#include "telemetry/datadog/DataDogPayload.h"

namespace Oxel::DataDog {

class DataDogPayloadBuilder {
  public:
    DataDogPayload BuildDataDogPayload(const Analytics::AnalyticsEvent& event, int maxFieldLength) const;
    // None gives the empty text; a longer value keeps its first maxLength characters (Unicode characters,
    // never cut inside one).
    static std::string FormatDataDogField(const std::optional<std::string>& value, int maxLength);
    // "name:value" for each text field in map order, then each number field.
    static std::vector<std::string> ConvertToDataDogTags(const Analytics::AnalyticsEvent& event,
                                                         int maxTagLength);
};

}  // namespace Oxel::DataDog
