// SPDX-License-Identifier: MIT
// A LIKE pattern: wildcards ("*", "%") only at the start and the end, "[c]" for a literal character.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/table/TextComparison.h"

namespace catalogue::filter {

class LikePattern {
  public:
    enum class Mode { Equal, Prefix, Suffix, Contains, All };

    // Throws ExpressionError with the data table's text when the pattern is invalid.
    static LikePattern Compile(std::string_view pattern, const TextComparison& comparison);

    // folded: the value's fold (TextComparison::AppendFold).
    [[gnu::always_inline]] bool Matches(std::string_view folded) const {
        const std::string& k = constant_;
        switch (mode_) {
            case Mode::All:
                return true;
            case Mode::Equal:
                return folded == k;
            case Mode::Prefix:
                return folded.size() >= k.size() && folded.compare(0, k.size(), k) == 0 &&
                       EndsOnBoundary(folded, k.size());
            case Mode::Suffix:
                return folded.size() >= k.size() &&
                       folded.compare(folded.size() - k.size(), k.size(), k) == 0;
            case Mode::Contains:
                if (k.size() == 1) {  // format characters: a plain loop beats a library call on short texts
                    for (std::size_t at = 0; at < folded.size(); ++at)
                        if (folded[at] == k[0] && EndsOnBoundary(folded, at + 1)) return true;
                    return false;
                }
                for (std::size_t at = folded.find(k); at != std::string_view::npos;
                     at = folded.find(k, at + 1))
                    if (EndsOnBoundary(folded, at + k.size())) return true;
                return false;
        }
        return false;
    }
    Mode GetMode() const { return mode_; }
    const std::string& Constant() const { return constant_; }
    // The constant part as written, brackets removed.
    const std::string& Literal() const { return literal_; }

  private:
    // A match must not end inside a combining sequence: "e" is no part of "e" + U+0301.
    static bool EndsOnBoundary(std::string_view text, std::size_t at) {
        return at >= text.size() || static_cast<unsigned char>(text[at]) < 0x80 || NoMarkAt(text, at);
    }
    static bool NoMarkAt(std::string_view text, std::size_t at);

    Mode mode_ = Mode::Equal;
    std::string constant_;
    std::string literal_;
};

}  // namespace catalogue::filter
