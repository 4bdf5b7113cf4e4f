// SPDX-License-Identifier: MIT
#include "engine/files/AppFolders.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Checks where an app's data and cache folders end up for given environment variables, app names
// and overrides. HOME and the XDG variables are pointed into a temporary folder where a test
// depends on them, so the expected paths can be written relative to it. A FolderCase goes through
// Resolve to become the variable's value. The app name and the overrides are process-wide, so
// whatever sets them also clears them.
struct FolderCase {
    const char* label;
    std::optional<std::string> xdgBelowTemp;  // nullopt: unset; "" : set but empty; "rel:" prefix: relative
    std::string expectedBelowTemp;
};

// The folders of an app named "someapp".
class AppFoldersNamed : public ::testing::Test {
  protected:
    void SetUp() override { AppFolders::SetAppName("someapp"); }
    void TearDown() override {
        AppFolders::SetAppName({});
        AppFolders::SetDataFolderOverride({});
        AppFolders::SetCacheFolderOverride({});
    }
    TempFolder temp;
};

class AppFoldersTest : public AppFoldersNamed, public ::testing::WithParamInterface<FolderCase> {};

// Turns the shorthand of FolderCase into the variable's value: "xdgdata" becomes an absolute path
// below temp, and "rel:relative/data" becomes "relative/data".
std::optional<std::string> Resolve(const TempFolder& temp, const std::optional<std::string>& v) {
    if (!v) return std::nullopt;
    if (v->rfind("rel:", 0) == 0) return v->substr(4);
    // Must come before the join below, since joining an empty path to temp gives temp with a slash
    // and not an empty value.
    if (v->empty()) return std::string();
    return (temp / *v).string();
}

TEST_P(AppFoldersTest, DataFolderFollowsXdgRules) {
    const auto& c = GetParam();
    ScopedEnv home("HOME", temp.path().string());
    ScopedEnv xdg("XDG_DATA_HOME", Resolve(temp, c.xdgBelowTemp));
    auto folder = AppFolders::DataFolder();
    EXPECT_EQ(folder, temp / c.expectedBelowTemp / "someapp");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Unset, empty and relative values all lead to the default below HOME; only an absolute path is
// used.
INSTANTIATE_TEST_SUITE_P(Env, AppFoldersTest,
                         ::testing::Values(FolderCase{"set", "xdgdata", "xdgdata"},
                                           FolderCase{"unset", std::nullopt, ".local/share"},
                                           FolderCase{"empty", "", ".local/share"},
                                           FolderCase{"relative", "rel:relative/data", ".local/share"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AppFoldersNamed, CacheFolderUsesXdgCacheHomeElseDotCache) {
    ScopedEnv home("HOME", temp.path().string());
    {
        ScopedEnv xdg("XDG_CACHE_HOME", (temp / "xdgcache").string());
        EXPECT_EQ(AppFolders::CacheFolder(), temp / "xdgcache" / "someapp");
    }
    // The inner scope has ended and restored the variable, so it has to be unset explicitly to
    // reach the HOME default.
    ScopedEnv xdg("XDG_CACHE_HOME", std::nullopt);
    EXPECT_EQ(AppFolders::CacheFolder(), temp / ".cache" / "someapp");
    EXPECT_TRUE(std::filesystem::is_directory(temp / ".cache" / "someapp"));
}

TEST_F(AppFoldersNamed, OverrideWinsOverXdgAndIsCreatedOnFirstUse) {
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
    auto chosen = temp / "chosen" / "deeper";
    AppFolders::SetDataFolderOverride(chosen);
    // Setting the override creates nothing; the folder and its missing parent appear when
    // DataFolder is called. The override is used as it is, without the app name appended.
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(AppFolders::DataFolder(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    AppFolders::SetDataFolderOverride({});
    EXPECT_EQ(AppFolders::DataFolder(), temp / "xdg" / "someapp");
}

TEST_F(AppFoldersNamed, WithoutANameTheProgramNamesTheFolders) {
    AppFolders::SetAppName({});
    // On Linux this link leads to the running program, so the expected name holds whatever the
    // test binary is called.
    EXPECT_EQ(AppFolders::AppName(), std::filesystem::read_symlink("/proc/self/exe").filename().string());
    ScopedEnv xdg("XDG_CACHE_HOME", (temp / "xdgcache").string());
    EXPECT_EQ(AppFolders::CacheFolder(), temp / "xdgcache" / AppFolders::AppName());
}

TEST(AppFolders, RelativeOverrideIsTakenFromTheWorkingFolderOnceSet) {
    TempFolder temp;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    AppFolders::SetDataFolderOverride("mydata");
    // The working folder is changed back before the first query. The result must still lie in
    // temp, so the relative path is made absolute when it is set, not when it is used.
    std::filesystem::current_path(old);
    EXPECT_EQ(AppFolders::DataFolder(), temp / "mydata");
    AppFolders::SetDataFolderOverride({});
}

}  // namespace
}  // namespace engine
