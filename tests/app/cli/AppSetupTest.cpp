// SPDX-License-Identifier: MIT
#include "app/cli/AppSetup.h"

#include <gtest/gtest.h>

#include "engine/files/AppFolders.h"
#include "engine/packages/PackageCache.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using engine::testing::ScopedEnv;
using engine::testing::TempFolder;
namespace packages = engine::packages;

// Checks which data, cache and resources folders SetUpEngineForApp chooses from the options and
// the environment. The fixture points the XDG variables into a temporary folder, and the tests
// then read the result back through AppFolders, PackageCache and Resources. Those classes keep
// their folders in static state, so the destructor clears it before the next test. Calling
// SetUpEngineForApp again within a test stands for a later run of the app.
class AppSetupTest : public ::testing::Test {
  protected:
    ~AppSetupTest() override {
        engine::AppFolders::SetDataFolderOverride({});
        engine::AppFolders::SetCacheFolderOverride({});
        engine::Resources::SetFolder({});
    }

    static AppOptions WithDataDir(const std::filesystem::path& dir) {
        AppOptions options;
        options.dataDir = dir.string();
        return options;
    }

    // Declared first because the two variables below are built from its path. Members are
    // destroyed in reverse order, so the variables go before the folder does.
    TempFolder temp;
    ScopedEnv xdgData{"XDG_DATA_HOME", (temp / "xdg-data").string()};
    ScopedEnv xdgCache{"XDG_CACHE_HOME", (temp / "xdg-cache").string()};
    const packages::Hash128 hash = *packages::Hash128::Parse(std::string(32, 'a'));
};

TEST_F(AppSetupTest, WithoutADataDirTheXdgFoldersHoldDataAndCache) {
    SetUpEngineForApp({});
    EXPECT_EQ(engine::AppFolders::DataFolder(), temp / "xdg-data" / "cardcollector");
    EXPECT_EQ(engine::AppFolders::CacheFolder(), temp / "xdg-cache" / "cardcollector");
}

TEST_F(AppSetupTest, ADataDirHoldsThePackageCacheToo) {
    SetUpEngineForApp(WithDataDir(temp / "run"));
    EXPECT_EQ(engine::AppFolders::DataFolder(), temp / "run");
    EXPECT_EQ(engine::AppFolders::CacheFolder(), temp / "run" / "cache");
    ASSERT_TRUE(packages::PackageCache::Store("hashes", hash, "bytes"));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(temp / "run" / "cache" / "packages" / "hashes" / hash.ToString()));
    EXPECT_FALSE(std::filesystem::exists(temp / "xdg-cache"));

    // The cache must notice that its files are gone, so an answer remembered from Store would fail
    // here.
    std::filesystem::remove_all(temp / "run");
    EXPECT_FALSE(packages::PackageCache::IsVersionCached("hashes", hash))
        << "deleting the folder frees the cache";
}

TEST_F(AppSetupTest, ANewDataDirFindsNothingCachedByAnEarlierRun) {
    SetUpEngineForApp({});
    ASSERT_TRUE(packages::PackageCache::Store("hashes", hash, "bytes"));
    SetUpEngineForApp(WithDataDir(temp / "first"));
    ASSERT_TRUE(packages::PackageCache::Store("thumbs_a_0_en", hash, "bytes"));

    // The XDG cache holds one entry and the first folder another by now, and neither may show
    // through in the second.
    SetUpEngineForApp(WithDataDir(temp / "second"));
    EXPECT_FALSE(packages::PackageCache::IsVersionCached("hashes", hash));
    EXPECT_FALSE(packages::PackageCache::IsVersionCached("thumbs_a_0_en", hash));

    // Going back to no data folder must also drop the cache override left by the call before.
    SetUpEngineForApp({});
    EXPECT_TRUE(packages::PackageCache::IsVersionCached("hashes", hash)) << "the XDG cache is still there";
}

TEST_F(AppSetupTest, TheEnvironmentCanNameTheResourcesFolder) {
    {
        ScopedEnv resources(kResourcesVariable, temp.path().string());
        SetUpEngineForApp({});
        EXPECT_EQ(engine::Resources::Folder(), temp.path());
    }
    // Clears the folder set in the block above, so the next check cannot pass on a leftover value.
    engine::Resources::SetFolder({});
    ScopedEnv resources(kResourcesVariable, std::nullopt);
    SetUpEngineForApp({});
    EXPECT_EQ(engine::Resources::Folder(), std::filesystem::path(CC_SOURCE_DIR) / "resources");
}

}  // namespace
}  // namespace app
