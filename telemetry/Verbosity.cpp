// SPDX-License-Identifier: MIT
#include "telemetry/Verbosity.h"

namespace Oxel::Telemetry {

// Gives a verbosity its name for logs; a number outside the enum comes back as decimal text, so 7
// gives "7".
std::string VerbosityName(Verbosity verbosity) {
    switch (verbosity) {
        case Verbosity::Quiet:
            return "Quiet";
        case Verbosity::Normal:
            return "Normal";
        case Verbosity::Verbose:
            return "Verbose";
    }
    return std::to_string(static_cast<std::int32_t>(verbosity));
}

}  // namespace Oxel::Telemetry
