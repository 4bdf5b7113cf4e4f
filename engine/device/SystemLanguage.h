// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The device languages as the phone platform numbers them; stored preferences hold these numbers.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// The language of the user's messages: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides, as the C library itself picks. No locale at all, or "C"/"POSIX", is English.
SystemLanguage CurrentSystemLanguage();
// A locale name such as "pt_BR.UTF-8" or "sr@latin"; a language the list lacks is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// "English" for English; "Unknown" for a number outside the list.
const char* SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// None for a number outside the list.
std::optional<SystemLanguage> SystemLanguageFromNumber(int number);

}  // namespace engine
