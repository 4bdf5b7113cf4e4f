// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/localization/FormatArg.h"

namespace content {

// Fills a composite format text: items "{index[,alignment][:format]}" (spaces allowed after the index
// and around the alignment), "{{" and "}}" for literal braces. The texts come from downloaded tables, so
// a bad item never fails the whole text: a malformed item, one whose index has no argument, or one whose
// format does not suit its argument stays as written, and an error names it.
class CompositeFormat {
  public:
    // Padding beyond this is taken for a mistake in the table, not a layout.
    static constexpr int kMaxAlignment = 1000;

    static std::string Format(std::string_view format, const std::vector<FormatArg>& args);
};

}  // namespace content
