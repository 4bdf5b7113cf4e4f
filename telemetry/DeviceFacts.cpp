// SPDX-License-Identifier: MIT
#include "telemetry/DeviceFacts.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/base/AsciiText.h"
#include "engine/routine/Runtime.h"

namespace Oxel::Telemetry {

namespace {

// Reads device and locale facts from environment variables, /sys, /proc and the allocator, with a
// fallback value when a source is absent. The locale path runs from FirstSet, which picks a
// variable, through CultureNameFromLocale, which normalises its text, to the language lookup.
// Nothing is cached, so each call sees the current state.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Order is precedence: the first name with a non-empty value wins. A value that starts with a
// colon is cut to nothing and passed over like an unset one.
std::string FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto value = Env(name);
        // LANGUAGE is a colon-separated preference list.
        if (auto colon = value.find(':'); colon != std::string::npos) value.resize(colon);
        if (!value.empty()) return value;
    }
    return {};
}

}  // namespace

// Cuts at the first dot or at sign, so "C.UTF-8" becomes "C" and then empty, while "pt_BR" becomes
// "pt-BR".
std::string CultureNameFromLocale(const std::string& localeText) {
    std::string base = localeText.substr(0, localeText.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return {};
    std::replace(base.begin(), base.end(), '_', '-');
    return base;
}

int DeviceFacts::GraphicsMemorySize() {
    std::error_code ec;
    std::vector<std::filesystem::path> cards;
    // The error_code overloads keep a missing or unreadable directory from throwing; the scan just
    // ends, and with no cards found the result is 0.
    for (std::filesystem::directory_iterator it("/sys/class/drm", ec), end; !ec && it != end;
         it.increment(ec)) {
        auto name = it->path().filename().string();
        // Connector entries such as "card0-HDMI-A-1" also start with "card"; the hyphen test
        // leaves only the devices themselves.
        if (name.rfind("card", 0) == 0 && name.find('-') == std::string::npos) cards.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes the chosen card repeatable. The order is
    // textual: "card10" comes before "card2".
    std::sort(cards.begin(), cards.end());
    for (const auto& card : cards) {
        std::ifstream in(card / "device" / "mem_info_vram_total");
        long long bytes = 0;
        // A card without this file, or with zero in it, is skipped. 8589934592 bytes gives 8192,
        // and the clamp keeps a huge value within int.
        if (in >> bytes && bytes > 0)
            return static_cast<int>(std::min<long long>(bytes / (1024 * 1024), INT32_MAX));
    }
    return 0;
}

std::string DeviceFacts::CultureName() {
    return CultureNameFromLocale(FirstSet({"LC_ALL", "LANG"}));
}

std::string DeviceFacts::SystemLanguageName() {
    // Differs from CultureName in also consulting LANGUAGE, ahead of the rest, and LC_MESSAGES.
    return SystemLanguageName(FirstSet({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string DeviceFacts::SystemLanguageName(const std::string& localeText) {
    std::string culture = CultureNameFromLocale(localeText);
    // "pt-BR" is looked up as "pt"; a culture without a hyphen is used whole, and an empty one
    // ends as "Unknown".
    const std::string language = engine::AsciiLower(culture.substr(0, culture.find('-')));
    if (language == "zh") {
        // Skips "zh-". A bare "zh" has no region and counts as simplified.
        std::string region = culture.size() > 3 ? culture.substr(3) : "";
        return region == "TW" || region == "HK" || region == "MO" || region == "Hant" ? "ChineseTraditional"
                                                                                      : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
        {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
        {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    for (const auto& [code, name] : kNames) {
        if (language == code) return name;
    }
    return "Unknown";
}

// Scans the kernel's IPv4 routing table. If the file cannot be opened no line is read and the
// answer is "NotReachable".
std::string DeviceFacts::ConnectionType() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        // Destinations are in hex, so eight zeros mark the default route; the loopback interface
        // does not count.
        if (fields >> iface >> destination && destination == "00000000" && iface != "lo")
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::int64_t DeviceFacts::AllocatedMemory() {
    struct mallinfo2 info = mallinfo2();
    // hblkhd, the bytes in separately mapped blocks, is in both this sum and the one in
    // ReservedMemory, since such blocks are in use and held from the system at once.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t DeviceFacts::ReservedMemory() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
}

double DeviceFacts::RealtimeSinceStartup() {
    auto* runtime = engine::Runtime::Current();
    return runtime ? runtime->clock().realtimeSinceStartup() : 0.0;
}

}  // namespace Oxel::Telemetry
