// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "telemetry/analytics/AnalyticsEvent.h"

namespace Oxel::Analytics {

// The standard fields of every analytics event. Device texts and the session id are taken once, when the
// provider is made (one per run); connection state, system language, time and memory at every event.
class AnalyticsDataProvider {
  public:
    // What the "platform" field reports for this build.
    static constexpr const char* kPlatform = "Linux";

    AnalyticsDataProvider();

    AnalyticsEvent& AddEventStandardData(AnalyticsEvent& event);

    const std::string& sessionId() const { return sessionId_; }

    // Sources read at every event; tests replace them.
    std::function<std::string()> connectionState;
    std::function<std::string()> systemLanguage;
    std::function<std::int64_t()> unixSeconds;

  private:
    std::string deviceModel_;
    std::string deviceUniqueIdentifier_;
    std::string processorType_;
    std::string sessionId_;
    std::string operatingSystem_;
};

}  // namespace Oxel::Analytics
