// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/localization/FormatArg.h"

namespace content {

// A value written with a format text in the invariant culture: the standard number formats (D, E, F, G,
// N, P, R, X, each with an optional precision) and custom ones of 0, #, '.', ',', '%', quoted literals
// and up to three ';' sections. Halves round away from zero. Texts and truth values ignore the format.
// None when the format does not suit the value (D or X for a fraction, an unknown standard letter).
std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format);

}  // namespace content
