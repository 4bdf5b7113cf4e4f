// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "core/build/DateTime.h"

// The two text forms of the legal texts' dates; both give the app's own date type.
namespace LegalDate {

// The configuration's form "M/d/yyyy_h:mmtt", for example "1/8/2019_9:42AM".
std::optional<core::DateTime> ParseConfig(std::string_view text);
// "lastUpdate.txt": the general form (core::FormatGeneral writes it); a line end left by an editor is
// not part of the date.
std::optional<core::DateTime> ParseLastUpdate(std::string_view text);

}  // namespace LegalDate
