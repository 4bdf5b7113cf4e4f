// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/ArgumentNullError.h"
#include "telemetry/IEndpoint.h"
#include "telemetry/OrderedMap.h"
#include "telemetry/TelemetryEvent.h"
#include "telemetry/Verbosity.h"

namespace Oxel::Telemetry {

// Filters events by priority against a bar, stamps them with session metadata, logs them and hands each to
// every endpoint in turn. Send returns at once; later endpoints run as earlier ones finish, on the main
// thread.
class TelemetryManager {
  public:
    using Logger = std::function<void(const std::string&)>;
    using MetadataCallback = std::function<TelemetryValue()>;
    using ConfigOverride = std::map<std::string, bool>;
    // Per-event send decisions; none gives an empty map.
    using GetConfigOverride = std::function<std::optional<ConfigOverride>()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Throws core::ArgumentNullError without a default logger or without an endpoint.
    TelemetryManager(std::string applicationVersion, Logger defaultLogger,
                     std::shared_ptr<IEndpoint> endpoint, GetConfigOverride overrideSource = nullptr);

    void Send(const std::shared_ptr<TelemetryEvent>& event);
    // Fires due queued events; the owner calls it every frame.
    void Update();

    Verbosity EventVerbosityBar() const { return eventVerbosityBar_; }
    // A new value sends "VerbosityChanged", judged against the new bar.
    void SetEventVerbosityBar(Verbosity bar);

    static const std::string& ManagerOwner();
    static void SetManagerOwner(std::string owner);

    const Guid& sessionId() const { return sessionId_; }
    std::int32_t eventId() const { return eventId_; }

    OrderedMap<MetadataCallback> MetadataCallbacks;
    OrderedMap<Logger> Loggers;
    std::vector<std::shared_ptr<IEndpoint>> eventSenders;
    std::vector<std::shared_ptr<IQueuedTelemetryEvent>> eventQueue;
    Verbosity LoggingVerbosityBar = Verbosity::Verbose;
    // Tests fix the stamping time.
    Clock now = [] { return std::chrono::system_clock::now(); };

    // "2026-12-27T15:04:05.123+00:00".
    static std::string FormatTimeStamp(std::chrono::system_clock::time_point time);

  private:
    bool EventIsValidToSend(const TelemetryEvent* event) const;
    void AddMetadata(TelemetryData& data, std::chrono::system_clock::time_point time);
    std::string LogText(const TelemetryEvent& event) const;

    Guid sessionId_;
    std::int32_t eventId_ = 0;
    std::string applicationVersion_;
    Verbosity eventVerbosityBar_ = Verbosity::Quiet;
    ConfigOverride configVerbosityOverride_;
};

// Calls every logger in order; the first failure is raised once all have run.
void WriteLog(const OrderedMap<TelemetryManager::Logger>& loggers, const std::string& text);

}  // namespace Oxel::Telemetry
