// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

namespace testing_content {

namespace fs = std::filesystem;

// A resources folder of our own, so that the tests do not depend on the shipped settings.
class TempResources {
  public:
    explicit TempResources(bool withConfigSetup = true) {
        dir = fs::temp_directory_path() / ("contenttest-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "GameVersion.json") << R"({"appDisplayName": "Card Collector",
            "appDisplayVersion": "1.4.2", "defaultServerEnvName": "Test",
            "serverEnvMap": {"items": [{"Key": "Test", "Value": {"envName": "Test", "abbreviation": "T",
            "apiPath": "", "contentPath": "http://127.0.0.1:1/"}}]}})";
        if (withConfigSetup) std::ofstream(dir / "ConfigSetup.json") << R"({"versionOverride": ""})";
        engine::Resources::SetFolder(dir);
    }
    ~TempResources() {
        engine::Resources::SetFolder({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace testing_content
