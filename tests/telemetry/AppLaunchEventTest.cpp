// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "telemetry/AppLaunchEvent.h"
#include "telemetry/DeviceFacts.h"

namespace Oxel::Telemetry {
namespace {

// Checks how launch facts become an event: an operating system description is split into parts,
// facts are laid out as ordered keys and values, and a locale name is turned into a culture and a
// language. Tests with fixed input compare exact results, while those that read the running
// machine check only loose bounds. The log is captured wherever an event is made or an advertising
// id is looked up.
TEST(OperatingSystemData, SplitsTheDescription) {
    struct Case {
        const char* description;
        // First word, vendor, type and version, in that order; the launch event sends the last
        // three as os_vendor, os_type and os_version.
        std::array<std::string, 4> expected;
    };
    // When no vendor is recognised, the whole description is used instead: "Linux" gives "Linux"
    // as vendor and type, with an empty version. Blank input gives four empty texts.
    const Case cases[] = {
        {"Mac OS X 10.15.7", {"Mac", "Apple", "Mac OS X", "10.15.7"}},
        {"Windows 10  (10.0.19045) 64bit", {"Windows", "Microsoft", "Windows 10 64bit", "10.0.19045"}},
        {"Android OS 13 / API-33 (TP1A.220624.014)", {"Android", "Google", "Android OS 13 /", "13"}},
        {"iPhone OS 17.1", {"iPhone", "Apple", "iPhone OS", "17.1"}},
        {"iOS 17.1", {"iOS", "Apple", "iOS", ""}},
        {"macOS 14.2 Sonoma", {"macOS", "Apple", "macOS Sonoma", "Sonoma"}},
        // "os" inside these says nothing about the vendor.
        {"Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)",
         {"Debian", "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)",
          "Debian GNU/Linux 12 (bookworm) (Linux", "12"}},
        {"ChromeOS 120", {"ChromeOS", "ChromeOS 120", "ChromeOS 120", ""}},
        {"Linux", {"Linux", "Linux", "Linux", ""}},
        {"", {"", "", "", ""}},
        {"   ", {"", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLaunchEvent::GetOperatingSystemData(c.description), c.expected) << c.description;
}

TEST(AppLaunchEvent, FillsItsDataInOrder) {
    AppLaunchFacts facts;
    facts.systemMemorySize = 15936;
    facts.graphicsDevice = "amdgpu";
    facts.graphicsMemory = 8192;
    facts.screenWidth = 1080;
    facts.screenHeight = 1920;
    facts.processorType = "AMD Ryzen 7 5800X 8-Core Processor";
    facts.operatingSystem = "Mac OS X 10.15.7";
    // In place before the event is made, because the constructor writes the line checked next.
    engine::LogCapture log;
    AppLaunchEvent event(facts);
    EXPECT_TRUE(log.Contains("[Telemetry] Tracking for ads not enabled"));
    EXPECT_EQ(event.Name(), "AppLaunch");
    EXPECT_EQ(event.EventPriorityLevel, Verbosity::Quiet);
    std::vector<std::string> entries;
    // Joining in iteration order lets one comparison cover order, keys and values. The text form
    // hides the type, so 1080 as a number and as a text look alike; the last check settles that
    // for the width.
    for (const auto& [key, value] : *event.Data) entries.push_back(key + "=" + ToLogText(value));
    EXPECT_EQ(entries,
              (std::vector<std::string>{"idfa=Unknown", "system_memory_size=15936", "graphics_device=amdgpu",
                                        "graphics_memory=8192", "screen_width=1080", "screen_height=1920",
                                        "processor_type=AMD Ryzen 7 5800X 8-Core Processor",
                                        "os_vendor=Apple", "os_type=Mac OS X", "os_version=10.15.7"}));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*event.Data->Find("screen_width")));
}

TEST(AppLaunchEvent, ReportedAdvertisingIdIsKept) {
    engine::LogCapture log;
    EXPECT_EQ(AppLaunchEvent::GetAdvertisingID(std::string("ad-1")), "ad-1");
    EXPECT_TRUE(log.messages.empty());
}

TEST(AppLaunchEvent, DeviceFactsComeFromThisMachine) {
    engine::LogCapture log;
    AppLaunchEvent event;
    EXPECT_FALSE(std::get<std::string>(*event.Data->Find("os_vendor")).empty());
    EXPECT_GE(std::get<std::int64_t>(*event.Data->Find("system_memory_size")), 0);
}

TEST(DeviceFacts, CultureAndLanguageFromTheLocale) {
    struct Case {
        const char* locale;
        const char* culture;
        const char* language;
    };
    // The encoding after "." and the modifier after "@" are dropped, and "_" becomes "-". Chinese
    // is told apart by region. An unknown language still keeps its culture, as tlh_QO does, while
    // C, POSIX and an empty locale have none.
    const Case cases[] = {
        {"en_US.UTF-8", "en-US", "English"},
        {"de_DE@euro", "de-DE", "German"},
        {"pt_BR.utf8", "pt-BR", "Portuguese"},
        {"zh_TW.UTF-8", "zh-TW", "ChineseTraditional"},
        {"zh_CN.UTF-8", "zh-CN", "ChineseSimplified"},
        {"nb_NO", "nb-NO", "Norwegian"},
        {"ja", "ja", "Japanese"},
        {"C.UTF-8", "", "Unknown"},
        {"POSIX", "", "Unknown"},
        {"", "", "Unknown"},
        {"tlh_QO", "tlh-QO", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CultureNameFromLocale(c.locale), c.culture) << c.locale;
        EXPECT_EQ(DeviceFacts::SystemLanguageName(c.locale), c.language) << c.locale;
    }
}

TEST(DeviceFacts, ConnectionTypeIsOneOfTheKnownTexts) {
    const std::string type = DeviceFacts::ConnectionType();
    EXPECT_TRUE(type == "NotReachable" || type == "ReachableViaLocalAreaNetwork") << type;
}

}  // namespace
}  // namespace Oxel::Telemetry
