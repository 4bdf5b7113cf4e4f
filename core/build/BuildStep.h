// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

namespace Oxel::Build {

class GameVersionInfo;

using BuildParameters = std::map<std::string, std::string>;

// A step of the build tooling. Builds only: the app never has any at run time.
class BuildStep {
  public:
    virtual ~BuildStep() = default;
    virtual std::string GetCommandLineParams() = 0;
    virtual void Configure(const BuildParameters& parameters, GameVersionInfo& info) {}
    virtual void PostBuild(const BuildParameters& parameters, GameVersionInfo& info) {}
    virtual void OnBuildExit(const BuildParameters& parameters, GameVersionInfo& info) {}
};

}  // namespace Oxel::Build
