// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Pieces of the card filter language that the search controls put together.
namespace ui::search {

// Typed text as the content of a quoted string value: every single quote doubled.
std::string QuotedText(std::string_view typed);
// Typed text inside a LIKE pattern: quotes doubled, and "%", "*" and "[" bracketed so that they match
// themselves instead of acting as wildcards (or breaking the pattern).
std::string LikePatternText(std::string_view typed);

// Whether the item {index} of a control's format stands inside a quoted value that a LIKE compares
// with, so that the text put there must be a pattern.
bool ItemIsLikePattern(std::string_view format, int index);

// Fills a control's format with {0} = the language tag in capitals (the column names' prefix) and {1}
// = the typed text, written as LIKE pattern text or as a quoted value's text as its place asks.
std::string FillTypedText(std::string_view format, std::string_view languageTag, std::string_view typed);

// An expression true exactly where `expression` is false: LIKE and NOT LIKE swap, AND and OR swap
// over negated operands, IS NULL and IS NOT NULL swap, a NOT falls away, and anything else is put
// under NOT. Literals stay as written. Text that does not parse comes back as "NOT (" text ")" so the
// query reports it as it would have.
std::string NegatedQuery(std::string_view expression);

// The pieces that are not empty, joined by `separator`.
std::string JoinNonEmpty(const std::vector<std::string>& pieces, std::string_view separator);

}  // namespace ui::search
