// SPDX-License-Identifier: MIT
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/base/AsciiText.h"

namespace engine {
namespace {

// Converts between locale names, language values, their names and their numbers, using constant
// tables only. CurrentSystemLanguage picks an environment variable and hands it to
// SystemLanguageFromLocale, which cuts the locale into parts and looks the language code up in
// kCodes, or asks ChineseOf when the code is "zh". The names here are indexed by the enum's number
// in both directions, so their order must match the enum: Hindi, number 43, is last of 44. A new
// language needs its enum value, its name at the same index and its code; a size larger than the
// list would leave null names at the end.
constexpr std::array<const char*, 44> kNames = {"Afrikaans",
                                                "Arabic",
                                                "Basque",
                                                "Belarusian",
                                                "Bulgarian",
                                                "Catalan",
                                                "Chinese",
                                                "Czech",
                                                "Danish",
                                                "Dutch",
                                                "English",
                                                "Estonian",
                                                "Faroese",
                                                "Finnish",
                                                "French",
                                                "German",
                                                "Greek",
                                                "Hebrew",
                                                "Hungarian",
                                                "Icelandic",
                                                "Indonesian",
                                                "Italian",
                                                "Japanese",
                                                "Korean",
                                                "Latvian",
                                                "Lithuanian",
                                                "Norwegian",
                                                "Polish",
                                                "Portuguese",
                                                "Romanian",
                                                "Russian",
                                                "SerboCroatian",
                                                "Slovak",
                                                "Slovenian",
                                                "Spanish",
                                                "Swedish",
                                                "Thai",
                                                "Turkish",
                                                "Ukrainian",
                                                "Vietnamese",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Unknown",
                                                "Hindi"};

// Codes are written in lower case because the lookup lowers the locale's language first. Several
// codes may lead to one language, as "nb", "nn" and "no" do to Norwegian, but a code listed twice
// would only ever match its first entry.
struct CodeLanguage {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes as glibc locales name them, with the older codes some systems still use.
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Tells the Chinese scripts apart by territory or modifier, ignoring case: "TW" is traditional,
// "CN" is simplified, and neither a known territory nor a known modifier gives plain Chinese. The
// traditional test runs first, so "CN" with the modifier "hant" is traditional.
SystemLanguage ChineseOf(std::string_view territory, std::string_view modifier) {
    const std::string t = AsciiLower(territory);
    if (t == "tw" || t == "hk" || t == "mo" || AsciiLower(modifier) == "hant")
        return SystemLanguage::ChineseTraditional;
    if (t == "cn" || t == "sg" || AsciiLower(modifier) == "hans") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

// Works by cutting views of the caller's text from the end towards the front. "pt_BR.UTF-8" loses
// ".UTF-8", then splits into "pt" and "BR", and "pt" is found as Portuguese. Territory and
// modifier matter only for Chinese.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view modifier;
    // The modifier comes off first because it follows the codeset; cutting at the dot first would
    // throw it away.
    if (auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    // The codeset must go before the search for a separator, since it may hold a hyphen itself:
    // "en.UTF-8" would otherwise split into "en.UTF" and "8".
    if (auto dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
    std::string_view territory;
    // The hyphen is accepted beside the underscore, so "en-US" reads like "en_US".
    if (auto sep = locale.find_first_of("_-"); sep != std::string_view::npos) {
        territory = locale.substr(sep + 1);
        locale = locale.substr(0, sep);
    }
    const std::string language = AsciiLower(locale);
    // Tested after the cuts, so "C.UTF-8" counts as "C".
    if (language.empty() || language == "c" || language == "posix") return SystemLanguage::English;
    if (language == "zh") return ChineseOf(territory, modifier);
    for (const auto& entry : kCodes)
        if (language == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable settles it even when its language is not in the list: the
        // result is then Unknown and the later variables are not tried.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

const char* SystemLanguageName(SystemLanguage language) {
    const int number = static_cast<int>(language);
    // The enum may have been cast from any integer, so the number is checked before it becomes an
    // index. The returned text is a literal and stays valid for the whole run.
    if (number < 0 || number >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<std::size_t>(number)];
}

// The match is exact and case-sensitive: "english" gives none. "Unknown" is itself a listed name
// and gives the value Unknown, which differs from no result.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// Accepts 0 to 43. The number 42 gives Unknown, while 44 and -1 give none, so a caller can tell a
// stored Unknown from a bad number.
std::optional<SystemLanguage> SystemLanguageFromNumber(int number) {
    if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
    return static_cast<SystemLanguage>(number);
}

}  // namespace engine
