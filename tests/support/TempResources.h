// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace testing_content {

namespace fs = std::filesystem;

// A resources folder of our own, so that the tests do not depend on the shipped settings.
class TempResources {
  public:
    explicit TempResources(bool withConfigSetup = true) {
        std::ofstream(dir / "GameVersion.json") << R"({"appDisplayName": "Card Collector",
            "appDisplayVersion": "1.4.2", "defaultServerEnvName": "Test",
            "serverEnvMap": {"items": [{"Key": "Test", "Value": {"envName": "Test", "abbreviation": "T",
            "apiPath": "", "contentPath": "http://127.0.0.1:1/"}}]}})";
        if (withConfigSetup) std::ofstream(dir / "ConfigSetup.json") << R"({"versionOverride": ""})";
        engine::Resources::SetFolder(dir);
    }
    ~TempResources() { engine::Resources::SetFolder({}); }
    engine::testing::TempFolder folder;
    const fs::path dir = folder.path();
};

}  // namespace testing_content
