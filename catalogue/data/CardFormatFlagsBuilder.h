// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "catalogue/data/FormatFlags.h"

namespace catalogue::DataAccess {

class CardFormatFlagsBuilder {
  public:
    // The OR of every character's flag; empty text gives None. The first character outside the
    // format table throws its ArgumentOutOfRangeError.
    static FormatFlags GetFormatFlagsFromFormatString(std::string_view formatString);
    FormatFlags Build(std::string_view cardFormatString) const {
        return GetFormatFlagsFromFormatString(cardFormatString);
    }
};

}  // namespace catalogue::DataAccess
