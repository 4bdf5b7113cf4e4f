// SPDX-License-Identifier: MIT
#include "telemetry/analytics/AnalyticsDataProvider.h"

#include <chrono>

#include "core/build/GameVersionInfo.h"
#include "core/util/Guid.h"
#include "engine/device/SystemInfo.h"
#include "telemetry/DeviceFacts.h"
#include "telemetry/analytics/AnalyticsFieldTypes.h"

namespace Oxel::Analytics {

using Fields = AnalyticsFieldTypes;
using Telemetry::DeviceFacts;

// Fills events with the standard fields that go out with them. Device texts and a new session id
// are read once here and kept, while the three replaceable sources, the build information and the
// memory and uptime figures are read again on each AddEventStandardData call. That method writes
// into the event it is given and returns the same event, so callers may ignore the result.
AnalyticsDataProvider::AnalyticsDataProvider()
    : connectionState(&DeviceFacts::ConnectionType),
      systemLanguage([] { return DeviceFacts::SystemLanguageName(); }),
      unixSeconds([] {
          return std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }),
      deviceModel_(engine::SystemInfo::DeviceModel()),
      deviceUniqueIdentifier_(engine::SystemInfo::DeviceUniqueIdentifier()),
      processorType_(engine::SystemInfo::ProcessorType()),
      sessionId_(core::NewGuidText()),
      operatingSystem_(engine::SystemInfo::OperatingSystem()) {}

AnalyticsEvent& AnalyticsDataProvider::AddEventStandardData(AnalyticsEvent& event) {
    // Both steps may come up empty: with no version instance, or no active environment, the fields
    // below are still added, with empty text.
    auto info = Build::GameVersionInfo::instance();
    auto env = info ? info->activeServerEnv() : std::nullopt;
    // Sent as text because the number fields are floats, which hold whole numbers exactly only up
    // to 16777216; present-day Unix seconds are far above that and would be rounded.
    event.Add(Fields::Timestamp, std::to_string(unixSeconds()));
    event.Add(Fields::AppName, info ? info->bundleProductName : std::string());
    event.Add(Fields::AppVersion, info ? info->appDisplayVersion : std::string());
    event.Add(Fields::ServerType, env ? env->envName : std::string());
    event.Add(Fields::BuildVersion, info ? info->appChangeVersion : std::string());
    event.Add(Fields::Platform, std::string(kPlatform));
    event.Add(Fields::DeviceModel, deviceModel_);
    event.Add(Fields::DeviceUniqueIdentifier, deviceUniqueIdentifier_);
    event.Add(Fields::OsVersion, operatingSystem_);
    // A missing version instance also reports "False".
    event.Add(Fields::IsDevelopmentBuild, std::string(info && info->DevelopmentBuild ? "True" : "False"));
    event.Add(Fields::SessionId, sessionId_);
    event.Add(Fields::SessionLength, static_cast<float>(DeviceFacts::RealtimeSinceStartup()));
    event.Add(Fields::RamUsage, static_cast<float>(DeviceFacts::AllocatedMemory()));
    event.Add(Fields::RamAvailable, static_cast<float>(DeviceFacts::ReservedMemory()));
    event.Add(Fields::CpuDetails, processorType_);
    // Calling an empty std::function would throw std::bad_function_call, so a source that has been
    // cleared gives empty text instead.
    event.Add(Fields::ConnectionType, connectionState ? connectionState() : std::string());
    event.Add(Fields::SystemLanguage, systemLanguage ? systemLanguage() : std::string());
    return event;
}

}  // namespace Oxel::Analytics
