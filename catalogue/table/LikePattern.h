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
    bool Matches(std::string_view folded) const;
    Mode GetMode() const { return mode_; }
    const std::string& Constant() const { return constant_; }
    // The constant part as written, brackets removed.
    const std::string& Literal() const { return literal_; }

  private:
    Mode mode_ = Mode::Equal;
    std::string constant_;
    std::string literal_;
};

}  // namespace catalogue::filter
