// SPDX-License-Identifier: MIT
#define PCRE2_CODE_UNIT_WIDTH 8
#include "catalogue/data/CardSetIdPattern.h"

#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace catalogue::DataAccess {
namespace {

// Splits a set id into series and ordinal with a compiled PCRE2 pattern. The pattern is compiled
// on first use and kept for the life of the program, with its two group numbers looked up by name.
// Each call then brings its own match data, which is what lets threads share the compiled code.
struct Compiled {
    pcre2_code* code = nullptr;
    std::uint32_t seriesGroup = 0, ordinalGroup = 0;

    Compiled() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(CardSetIdPattern::CardSetRegularExpressionPattern),
                             PCRE2_ZERO_TERMINATED, PCRE2_CASELESS | PCRE2_UTF, &error, &offset, nullptr);
        if (!code) throw std::logic_error("the set-id pattern does not compile");
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when JIT is missing
        // Looking the numbers up by name keeps them right when groups are added to the pattern.
        seriesGroup = static_cast<std::uint32_t>(
            pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>("seriesId")));
        ordinalGroup = static_cast<std::uint32_t>(
            pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>("seriesOrdinal")));
    }
    ~Compiled() { pcre2_code_free(code); }
};

const Compiled& Pattern() {
    static const Compiled compiled;
    return compiled;
}

struct MatchDataDeleter {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

}  // namespace

std::optional<CardSetIdPattern::Match> CardSetIdPattern::Run(std::string_view setId) {
    const Compiled& pattern = Pattern();
    // Sized from the pattern, so there is room for each group's offsets.
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(pattern.code, nullptr));
    const int rc = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(setId.data()), setId.size(), 0, 0,
                               data.get(), nullptr);
    // A plain mismatch and a matching error both come back negative and give no match.
    if (rc < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const auto group = [&](std::uint32_t n) {
        return std::string(setId.substr(ovector[2 * n], ovector[2 * n + 1] - ovector[2 * n]));
    };
    // "AB12-5" gives "AB" and "12-5". The letters are matched lazily, so "ABC" gives "AB" and "C",
    // while "JQ" matches its own alternative and leaves the ordinal empty.
    return Match{group(pattern.seriesGroup), group(pattern.ordinalGroup)};
}

}  // namespace catalogue::DataAccess
