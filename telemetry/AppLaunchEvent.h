// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

#include "telemetry/TelemetryEvent.h"

namespace Oxel::Telemetry {

// The device facts the launch event reports.
struct AppLaunchFacts {
    // None when the platform declines to give one (a desktop has none).
    std::optional<std::string> advertisingId;
    int systemMemorySize = 0;  // MB
    std::string graphicsDevice;
    int graphicsMemory = 0;  // MB
    int screenWidth = 0;
    int screenHeight = 0;
    std::string processorType;
    std::string operatingSystem;

    // From /proc, /sys, /etc/os-release and the window's size.
    static AppLaunchFacts FromDevice();
};

// Sent once at start-up with the device facts.
class AppLaunchEvent : public TelemetryEvent {
  public:
    AppLaunchEvent();
    explicit AppLaunchEvent(const AppLaunchFacts& facts);

    std::string Name() const override { return "AppLaunch"; }

    // The advertising identifier, or "Unknown" (logged) when the platform declines.
    static std::string GetAdvertisingID(const std::optional<std::string>& reported);
    // First token, vendor, type and version of an operating-system description.
    static std::array<std::string, 4> GetOperatingSystemData(const std::string& description);
};

}  // namespace Oxel::Telemetry
