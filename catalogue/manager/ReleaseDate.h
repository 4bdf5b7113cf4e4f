// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "core/build/DateTime.h"

namespace catalogue {

// A release date of the schedule as a UTC clock value. Accepted: ISO 8601 (a date; a date and time
// with optional seconds and fraction; "Z" or +hh:mm / -hh:mm, converted to UTC) and the invariant
// culture's general forms (M/d/yyyy with an optional h:mm[:ss] and AM/PM). Text without a zone is UTC.
// None for anything else, the device's culture never taking part.
std::optional<core::DateTime> ParseReleaseDate(std::string_view text);

}  // namespace catalogue
