// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace catalogue::DataAccess {

// The set-id pattern, compiled once (with JIT where available) and shared by all threads.
class CardSetIdPattern {
  public:
    static constexpr const char* CardSetRegularExpressionPattern =
        "^(?<seriesId>QZJ|JQ|DEBUG|[a-zA-Z]+?)(?<seriesOrdinal>([0-9]*(-5)?[A-Za-z]?|ALT|QVT))$";

    struct Match {
        std::string seriesId;  // as matched
        std::string seriesOrdinal;
    };

    // Matches ignoring case; none when the id does not match. The id must be valid UTF-8.
    static std::optional<Match> Run(std::string_view setId);
};

}  // namespace catalogue::DataAccess
