// SPDX-License-Identifier: MIT
#include "tools/contentserve/lib/WebConfigRebase.h"

#include <nlohmann/json.hpp>

namespace contentserve {

// Parses a configuration, takes the old address from "contentpath" and puts the new base in place
// of that prefix in each string directly under "data".
std::optional<std::string> RebaseWebConfig(const std::string& text, const std::string& base,
                                           bool onlyFromFolder) {
    // With exceptions turned off, malformed text gives a discarded value, tested next.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("data") || !json["data"].is_object())
        return {};
    auto& data = json["data"];
    const auto path = data.find("contentpath");
    if (path == data.end() || !path->is_string()) return {};
    // A copy is needed, because the loop below rewrites "contentpath" too.
    const std::string old = path->get<std::string>();
    // An empty address would count as a prefix of every string.
    if (old.empty() || (onlyFromFolder && old.rfind("file://", 0) != 0)) return {};
    for (auto& [key, value] : data.items())
        if (value.is_string() && value.get<std::string>().rfind(old, 0) == 0)
            value = base + value.get<std::string>().substr(old.size());
    return json.dump(2) + "\n";
}

}  // namespace contentserve
