// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "telemetry/EventPoster.h"
#include "telemetry/analytics/AnalyticsEvent.h"
#include "telemetry/datadog/DataDogPayloadBuilder.h"

namespace Oxel::DataDog {

// Posts analytics events to the Datadog events address with the API key as a header. Answers are not
// looked at; with no address nothing is sent.
class DataDogAPI : public Analytics::IAnalyticsAPI {
  public:
    static constexpr const char* kKeyHeader = "DD-API-KEY";
    static constexpr const char* kLogPrefix = "[Analytics]";

    DataDogAPI(DataDogPayloadBuilder dataDogPayloadBuilder, Telemetry::EventPosterSettings posterSettings,
               std::string uri, std::string apiKey);

    // Throws std::invalid_argument for an address that is neither empty nor absolute http(s).
    void SendAnalyticsEvent(const Analytics::AnalyticsEvent& postEvent) override;

    Telemetry::EventPoster& httpClient() { return _httpClient; }
    int maxCharacterLimit() const { return _maxCharacterLimit; }

  private:
    DataDogPayloadBuilder _dataDogPayloadBuilder;
    Telemetry::EventPoster _httpClient;
    Telemetry::EventPoster::Headers _defaultHeaders;
    std::string _uri;
    int _maxCharacterLimit = 200;
    bool warnedNoAddress_ = false;
};

}  // namespace Oxel::DataDog
