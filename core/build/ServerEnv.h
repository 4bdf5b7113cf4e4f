// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One server environment the app can talk to.
struct ServerEnv {
    std::string envName;       // the key it is listed under; part of the web configuration's file name
    std::string abbreviation;  // appended to the version text
    std::string apiPath;
    std::string contentPath;  // base of the content server

    // A record that exists and has at least one field set.
    static bool IsValid(const std::optional<ServerEnv>& env) {
        return env && (!env->envName.empty() || !env->abbreviation.empty() || !env->apiPath.empty() ||
                       !env->contentPath.empty());
    }

    bool operator==(const ServerEnv&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ServerEnv& env);
void from_json(const nlohmann::ordered_json& json, ServerEnv& env);
