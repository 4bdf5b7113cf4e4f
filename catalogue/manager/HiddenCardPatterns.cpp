// SPDX-License-Identifier: MIT
#include "catalogue/manager/HiddenCardPatterns.h"

// Compiles each pattern once with PCRE2 and searches card names with it; a pattern that does not
// compile leaves code_ null and is matched as a plain substring. A list of patterns matches as
// soon as one of them does, so an empty list matches nothing. The code unit width must be defined
// before pcre2.h, which derives its function names from it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace catalogue {
namespace {

pcre2_code* Code(void* code) {
    return static_cast<pcre2_code*>(code);
}

}  // namespace

HiddenCardPattern::HiddenCardPattern(std::string pattern) : pattern_(std::move(pattern)) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                     PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr);
    if (!code) {
        PCRE2_UCHAR buffer[256];
        pcre2_get_error_message(errorCode, buffer, sizeof buffer);
        error_ =
            std::string(reinterpret_cast<const char*>(buffer)) + " at offset " + std::to_string(errorOffset);
        return;
    }
    // The result can be ignored: without JIT code pcre2_match falls back to its interpreter.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    code_ = code;
}

HiddenCardPattern::~HiddenCardPattern() {
    pcre2_code_free(Code(code_));
}

bool HiddenCardPattern::Matches(std::string_view name) const {
    if (!code_) return name.find(pattern_) != std::string_view::npos;
    // Match data is per call: the compiled code is shared between threads, the data is not.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(Code(code_), nullptr);
    const int rc =
        pcre2_match(Code(code_), reinterpret_cast<PCRE2_SPTR>(name.data()), name.size(), 0, 0, data, nullptr);
    pcre2_match_data_free(data);
    // Negative codes cover both "no match" and match errors, and both read as false.
    return rc >= 0;
}

bool HiddenCardPatterns::Matches(std::string_view name) const {
    for (const auto& p : patterns_)
        if (p->Matches(name)) return true;
    return false;
}

}  // namespace catalogue
