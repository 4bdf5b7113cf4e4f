// SPDX-License-Identifier: MIT
#include "app/cli/AppSetup.h"

#include <cstdlib>
#include <filesystem>

#include "engine/device/SystemInfo.h"
#include "engine/files/AppFolders.h"
#include "engine/resources/Resources.h"

namespace app {

// Passes the app's identity and folders to the engine's static settings, from constants, one
// environment variable and the parsed options. It has to run before anything reads those settings.
void SetUpEngineForApp(const AppOptions& options) {
    engine::AppFolders::SetAppName(kAppName);
    engine::SystemInfo::SetAppId(kAppId);
    // A variable that is set but empty counts as not set and leaves the resources folder alone.
    if (const char* folder = std::getenv(kResourcesVariable); folder && *folder)
        engine::Resources::SetFolder(folder);
    if (!options.dataDir.empty()) {
        const std::filesystem::path data = options.dataDir;
        engine::AppFolders::SetDataFolderOverride(data);
        engine::AppFolders::SetCacheFolderOverride(data / kCacheFolderName);
    } else {
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
    }
}

}  // namespace app
