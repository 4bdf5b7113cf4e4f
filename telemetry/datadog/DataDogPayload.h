// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Oxel::DataDog {

// The body of one Datadog event post.
struct DataDogPayload {
    std::string title;
    std::string text;
    std::vector<std::string> tags;

    // Members in the order "title", "text", "tags".
    nlohmann::ordered_json ToJson() const;
    // Compact; text that is not UTF-8 is replaced rather than failing the post.
    std::string ToJsonText() const;
};

}  // namespace Oxel::DataDog
