// SPDX-License-Identifier: MIT
#include "app/cli/AppSetup.h"

#include <gtest/gtest.h>

#include "engine/files/AppFolders.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using engine::testing::ScopedEnv;
using engine::testing::TempFolder;

class AppSetupTest : public ::testing::Test {
  protected:
    ~AppSetupTest() override {
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
        engine::Resources::SetFolder({});
    }

    TempFolder temp;
    ScopedEnv xdgData{"XDG_DATA_HOME", (temp / "xdg-data").string()};
    ScopedEnv xdgCache{"XDG_CACHE_HOME", (temp / "xdg-cache").string()};
};

TEST_F(AppSetupTest, WithoutADataDirTheXdgFoldersHoldDataAndCache) {
    SetUpEngineForApp({});
    EXPECT_EQ(engine::AppFolders::DataFolder(), temp / "xdg-data" / "cardcollector");
    EXPECT_EQ(engine::AppFolders::CacheFolder(), temp / "xdg-cache" / "cardcollector");
}

TEST_F(AppSetupTest, TheEnvironmentCanNameTheResourcesFolder) {
    {
        ScopedEnv resources(kResourcesVariable, temp.path().string());
        SetUpEngineForApp({});
        EXPECT_EQ(engine::Resources::Folder(), temp.path());
    }
    engine::Resources::SetFolder({});
    ScopedEnv resources(kResourcesVariable, std::nullopt);
    SetUpEngineForApp({});
    EXPECT_EQ(engine::Resources::Folder(), std::filesystem::path(CC_SOURCE_DIR) / "resources");
}

}  // namespace
}  // namespace app
