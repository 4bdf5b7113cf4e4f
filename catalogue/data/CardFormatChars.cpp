// SPDX-License-Identifier: MIT
#include "catalogue/data/CardFormatChars.h"

#include "catalogue/data/Errors.h"
#include "catalogue/data/Utf8.h"

namespace catalogue::DataAccess {

// Converts between format characters and flags through two hash maps, both filled from the one
// mapping array. Each map is built on first use, under the language's thread-safe static
// initialisation, and is only read afterwards. Its values are whole pairs, so either direction
// picks the half it needs.
const std::unordered_map<FormatFlags, CardFormatChars::Pair>& CardFormatChars::formatFlagMapping() {
    static const auto map = [] {
        std::unordered_map<FormatFlags, Pair> m;
        for (const auto& p : mapping) m.emplace(p.second, p);
        return m;
    }();
    return map;
}

const std::unordered_map<char32_t, CardFormatChars::Pair>& CardFormatChars::formatCharMapping() {
    static const auto map = [] {
        std::unordered_map<char32_t, Pair> m;
        for (const auto& p : mapping) m.emplace(p.first, p);
        return m;
    }();
    return map;
}

FormatFlags CardFormatChars::ConvertFormatCharToFormatFlag(char32_t formatChar) {
    const auto& map = formatCharMapping();
    // The lookup is exact: U'R' gives Basic_Energy, while U'r' is not in the table and throws.
    const auto it = map.find(formatChar);
    if (it == map.end())
        throw ArgumentOutOfRangeError::ForParam("input character " + EncodeUtf8(formatChar) +
                                                " unrecognized.");
    return it->second.second;
}

char32_t CardFormatChars::ConvertFormatFlagToFormatChar(FormatFlags flag) {
    const auto& map = formatFlagMapping();
    const auto it = map.find(flag);
    // Keys are single table flags, so a combination of flags has no entry and ends here.
    if (it == map.end())
        throw ArgumentOutOfRangeError::ForParam("input " + ToString(flag) +
                                                " not found or has multiple flags set");
    return it->second.first;
}

}  // namespace catalogue::DataAccess
