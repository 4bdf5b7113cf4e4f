// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace Oxel::Telemetry {

// Device facts that the engine's SystemInfo does not give, read from Linux as each event needs them.
class DeviceFacts {
  public:
    // Video memory of the first GPU whose driver reports it, in whole MB; 0 when none does.
    static int GraphicsMemorySize();
    // The culture's name ("en-US") from the locale environment; empty for the C/POSIX locale.
    static std::string CultureName();
    // The system language's name in the engine's list of languages ("English", "ChineseSimplified",
    // "Unknown").
    static std::string SystemLanguageName();
    static std::string SystemLanguageName(const std::string& localeText);
    // "ReachableViaLocalAreaNetwork" while a default route exists, else "NotReachable".
    static std::string ConnectionType();
    // Bytes the allocator has handed out and bytes it holds from the system.
    static std::int64_t AllocatedMemory();
    static std::int64_t ReservedMemory();
    // Real seconds since the runtime started; 0 without one.
    static double RealtimeSinceStartup();
};

// "en_US.UTF-8@euro" as a culture name: "en-US".
std::string CultureNameFromLocale(const std::string& localeText);

}  // namespace Oxel::Telemetry
