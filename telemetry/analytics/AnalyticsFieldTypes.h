// SPDX-License-Identifier: MIT
#pragma once

namespace Oxel::Analytics {

// Holds the field names of analytics events, which become the part before the colon in a Datadog
// tag, as in "platform:Linux".
struct AnalyticsFieldTypes {
    static constexpr const char* EventName = "event_name";
    static constexpr const char* AppName = "app_name";
    // The data provider fills this from the display version; the build version below comes from
    // the change version.
    static constexpr const char* AppVersion = "app_version";
    static constexpr const char* ServerType = "server_type";
    static constexpr const char* ServerVersion = "server_version";
    static constexpr const char* BuildVersion = "build_version";
    static constexpr const char* Platform = "platform";
    static constexpr const char* DeviceModel = "device_model";
    static constexpr const char* OsVersion = "os_version";
    static constexpr const char* Message = "message";
    // Travels as the text "True" or "False", since events have only text and number fields.
    static constexpr const char* IsDevelopmentBuild = "is_development_build";
    static constexpr const char* SessionId = "session_id";
    static constexpr const char* SessionLength = "session_length";
    // The provider puts the allocated memory here and the reserved memory in the next field, both
    // converted to float.
    static constexpr const char* RamUsage = "ram_usage";
    static constexpr const char* RamAvailable = "ram_available";
    static constexpr const char* CpuDetails = "cpu_details";
    static constexpr const char* ConnectionType = "connection_type";
    static constexpr const char* DeviceUniqueIdentifier = "device_unique_identifier";
    static constexpr const char* AppLanguage = "app_language";
    static constexpr const char* NotedProblems = "noted_problems";
    static constexpr const char* SystemLanguage = "system_language";
    // Whole Unix seconds written as text.
    static constexpr const char* Timestamp = "timestamp";
    static constexpr const char* FullQuery = "full_query";
    static constexpr const char* State = "state";
};

}  // namespace Oxel::Analytics
