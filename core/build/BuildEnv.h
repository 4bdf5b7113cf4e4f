// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/resources/SettingsAsset.h"

namespace Oxel::Build {

enum class GameEnv { DEV = 0, STAGE = 1, PROD = 2, LIVE = 3 };

// The build tooling's choice of environment; nothing reads it at run time.
class BuildEnv : public engine::SettingsAsset {
  public:
    GameEnv gameEnv = GameEnv::DEV;

    static std::shared_ptr<BuildEnv> Make() { return std::make_shared<BuildEnv>(); }

    void ReadFields(const Json& json) override;
    void WriteFields(Json& json) const override;
};

}  // namespace Oxel::Build
