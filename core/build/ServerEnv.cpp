// SPDX-License-Identifier: MIT
#include "core/build/ServerEnv.h"

// Converts a server environment to and from a JSON object with four text fields. Writing emits
// them in a fixed order; reading treats an absent field as empty text.
void to_json(nlohmann::ordered_json& json, const ServerEnv& env) {
    json = nlohmann::ordered_json{{"envName", env.envName},
                                  {"abbreviation", env.abbreviation},
                                  {"apiPath", env.apiPath},
                                  {"contentPath", env.contentPath}};
}

// Only absence falls back to the default: a field holding null or a number makes value() throw,
// and the fields after it stay unread.
void from_json(const nlohmann::ordered_json& json, ServerEnv& env) {
    env.envName = json.value("envName", std::string());
    env.abbreviation = json.value("abbreviation", std::string());
    env.apiPath = json.value("apiPath", std::string());
    env.contentPath = json.value("contentPath", std::string());
}
