// SPDX-License-Identifier: MIT
#include "catalogue/table/LikePattern.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "catalogue/table/ExpressionError.h"

namespace catalogue::filter {

namespace {

// Compiles a LIKE pattern into a mode and a folded constant, which Matches then compares with
// folded values. Compile strips the wildcards, unwraps bracketed characters and derives the mode
// from where the wildcards stood; a malformed pattern ends in an ExpressionError. The constant
// goes through the same TextComparison fold as the values, so comparing bytes is enough.
[[noreturn]] void Invalid(std::string_view pattern) {
    throw ExpressionError(ExpressionError::Kind::Evaluate, "Error in Like operator: the string pattern '" +
                                                               std::string(pattern) + "' is invalid.");
}

}  // namespace

// The caller has checked that at lies inside the text. Malformed UTF-8 decodes to a negative value
// and counts as a boundary. The category is tested as well as the combining class, because some
// marks have class zero.
bool LikePattern::NoMarkAt(std::string_view text, std::size_t at) {
    int32_t i = static_cast<int32_t>(at);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    if (c < 0) return true;
    int8_t type = u_charType(c);
    return u_getCombiningClass(c) == 0 && type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK &&
           type != U_COMBINING_SPACING_MARK;
}

LikePattern LikePattern::Compile(std::string_view pattern, const TextComparison& comparison) {
    std::string literal;
    bool leading = false, trailing = false, sawLiteral = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '*' || c == '%') {
            if (!sawLiteral)
                leading = true;
            else
                trailing = true;
            ++i;
            continue;
        }
        // In "a*b" the star sets trailing and the b arrives here; "*a*" passes.
        if (trailing) Invalid(pattern);  // a literal after a wildcard that followed literals
        sawLiteral = true;
        if (c == '[') {
            // Exactly one character, taken literally, then the closing bracket.
            if (i + 1 >= pattern.size()) Invalid(pattern);
            // Decoding finds the end of a character of several bytes. "[*]" yields a literal star,
            // while "[]]" is refused.
            int32_t j = static_cast<int32_t>(i + 1);
            UChar32 u;
            U8_NEXT(reinterpret_cast<const uint8_t*>(pattern.data()), j, static_cast<int32_t>(pattern.size()),
                    u);
            std::size_t next = static_cast<std::size_t>(j);
            if (u == ']' || next >= pattern.size() || pattern[next] != ']') Invalid(pattern);
            literal.append(pattern.substr(i + 1, next - i - 1));
            i = next + 1;
            continue;
        }
        literal.push_back(c);
        ++i;
    }

    LikePattern p;
    if (!sawLiteral) {
        // Without literals, "*" matches everything, and a pattern without wildcards either matches
        // only values whose fold is empty.
        p.mode_ = leading ? Mode::All : Mode::Equal;
        return p;
    }
    p.mode_ = leading && trailing ? Mode::Contains
              : leading           ? Mode::Suffix
              : trailing          ? Mode::Prefix
                                  : Mode::Equal;
    comparison.AppendFold(literal, p.constant_);
    p.literal_ = literal;
    if (p.mode_ == Mode::Prefix || p.mode_ == Mode::Contains) {
        // Trailing spaces of the constant only fall away where it ends the pattern.
        std::string_view trimmed = TrimTrailingSpaces(literal);
        // For "ab *" the fold gives "ab" and this loop restores the space, so that "abc" does not
        // match.
        for (std::size_t k = trimmed.size(); k < literal.size(); ++k)
            if (literal[k] == ' ') p.constant_.push_back(' ');
    }
    return p;
}

}  // namespace catalogue::filter
