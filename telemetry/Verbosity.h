// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace Oxel::Telemetry {

// An event's priority and also the bar it is judged against: an event passes when its number is at most
// the bar.
enum class Verbosity : std::int32_t { Quiet = 0, Normal = 1, Verbose = 2 };

std::string VerbosityName(Verbosity verbosity);

}  // namespace Oxel::Telemetry
