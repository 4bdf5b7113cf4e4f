// SPDX-License-Identifier: MIT
#include "telemetry/AppLaunchEvent.h"

#include <sstream>
#include <vector>

#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "telemetry/DeviceFacts.h"

namespace Oxel::Telemetry {

// Gathers facts about the machine and turns them into the named fields of a launch event. The
// default constructor collects the facts with FromDevice and hands them to the other constructor,
// which can also be given prepared facts directly. That constructor splits the operating-system
// text into parts and stores the fields in Data. FromDevice leaves advertisingId unset, so an
// event built from it reports "Unknown".
AppLaunchFacts AppLaunchFacts::FromDevice() {
    AppLaunchFacts facts;
    facts.systemMemorySize = engine::SystemInfo::SystemMemorySize();
    facts.graphicsDevice = engine::SystemInfo::GraphicsDeviceName();
    facts.graphicsMemory = DeviceFacts::GraphicsMemorySize();
    facts.screenWidth = engine::Screen::width();
    facts.screenHeight = engine::Screen::height();
    facts.processorType = engine::SystemInfo::ProcessorType();
    facts.operatingSystem = engine::SystemInfo::OperatingSystem();
    return facts;
}

AppLaunchEvent::AppLaunchEvent() : AppLaunchEvent(AppLaunchFacts::FromDevice()) {}

AppLaunchEvent::AppLaunchEvent(const AppLaunchFacts& facts) {
    EventPriorityLevel = Verbosity::Quiet;
    const auto os = GetOperatingSystemData(facts.operatingSystem);
    Data->Set("idfa", Text(GetAdvertisingID(facts.advertisingId)));
    Data->Set("system_memory_size", Integer(facts.systemMemorySize));
    Data->Set("graphics_device", Text(facts.graphicsDevice));
    Data->Set("graphics_memory", Integer(facts.graphicsMemory));
    Data->Set("screen_width", Integer(facts.screenWidth));
    Data->Set("screen_height", Integer(facts.screenHeight));
    Data->Set("processor_type", Text(facts.processorType));
    // os[0], the bare first token, is not sent; the three fields start at index 1.
    Data->Set("os_vendor", Text(os[1]));
    Data->Set("os_type", Text(os[2]));
    Data->Set("os_version", Text(os[3]));
}

std::string AppLaunchEvent::GetAdvertisingID(const std::optional<std::string>& reported) {
    if (!reported) {
        engine::Debug::Log("[Telemetry] Tracking for ads not enabled");
        return "Unknown";
    }
    return *reported;
}

// Splits on spaces, then derives each part from the tokens. "Windows 10 (10.0.19045) 64bit" gives
// "Windows", "Microsoft", "Windows 10 64bit" and "10.0.19045".
std::array<std::string, 4> AppLaunchEvent::GetOperatingSystemData(const std::string& description) {
    std::vector<std::string> tokens;
    for (size_t at = 0; at < description.size();) {
        size_t end = description.find(' ', at);
        if (end == std::string::npos) end = description.size();
        // Runs of spaces produce no empty tokens, which would shift the version's index.
        if (end > at) tokens.push_back(description.substr(at, end - at));
        at = end + 1;
    }
    // An empty or blank description yields four empty strings, and tokens[0] below needs at least
    // one token.
    if (tokens.empty()) return {};

    std::array<std::string, 4> out;
    const std::string& first = tokens[0];
    out[0] = first;
    if (first == "Windows") {
        out[1] = "Microsoft";
    } else if (first == "Android") {
        out[1] = "Google";
    } else if (first == "iPhone" || first == "Mac" || first == "iOS" || first == "macOS") {
        // Only these name an Apple system; "os" inside any other description (Debian GNU/Linux, ChromeOS)
        // says nothing about the vendor.
        out[1] = "Apple";
    } else {
        // For an unlisted system the whole description stands in as the vendor.
        out[1] = description;
    }

    std::string type;
    for (const auto& token : tokens) {
        // Tokens with a dot or hyphen are taken as version or build text and kept out of the type.
        if (token.find('.') != std::string::npos || token.find('-') != std::string::npos) continue;
        if (!type.empty()) type += ' ';
        type += token;
    }
    out[2] = type;

    // "Mac OS X 10.15.7" has its version at index 3, one place later than the other forms.
    const size_t index = first == "Mac" ? 3 : 2;
    // A description with too few tokens gives an empty version.
    std::string version = index < tokens.size() ? tokens[index] : "";
    const auto trimmed = [](char c) { return c == '(' || c == ')' || c == ' '; };
    size_t from = 0, to = version.size();
    while (from < to && trimmed(version[from])) ++from;
    while (to > from && trimmed(version[to - 1])) --to;
    out[3] = version.substr(from, to - from);
    return out;
}

}  // namespace Oxel::Telemetry
