// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Device information as far as Linux gives it. Unknown text values read "n/a".
class SystemInfo {
  public:
    static constexpr const char* kUnknown = "n/a";

    // Stable per machine and specific to the app (derived from /etc/machine-id, which must not be
    // handed out as it is); "n/a" when the machine has no readable id.
    static std::string DeviceUniqueIdentifier();
    // The app's own id, in hexadecimal digits, that keys DeviceUniqueIdentifier; until it is set, the
    // app's folder name does.
    static void SetAppId(std::string_view hex);
    static std::string DeviceModel();
    static std::string DeviceType();  // "Desktop"
    static std::string ProcessorType();
    static int ProcessorCount();
    static int SystemMemorySize();  // MB; 0 when unknown
    static std::string GraphicsDeviceName();
    static std::string OperatingSystem();

    // Whether the device takes ASTC 6x6 compressed textures; desktops do not, so off unless set.
    static bool SupportsAstc6x6();
    static void SetSupportsAstc6x6(bool on);

    // Tests: read /etc, /proc and /sys below `root` instead of "/" (empty: the real root).
    static void SetRootForTests(const std::filesystem::path& root);
};

}  // namespace engine
