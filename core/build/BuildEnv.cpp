// SPDX-License-Identifier: MIT
#include "core/build/BuildEnv.h"

namespace Oxel::Build {

// Stores the environment as its integer value, so renumbering GameEnv would change the meaning of
// settings already saved.
void BuildEnv::ReadFields(const Json& json) {
    int env = static_cast<int>(gameEnv);
    ReadField(json, "gameEnv", env);
    gameEnv = static_cast<GameEnv>(env);
}

void BuildEnv::WriteFields(Json& json) const {
    json["gameEnv"] = static_cast<int>(gameEnv);
}

}  // namespace Oxel::Build
