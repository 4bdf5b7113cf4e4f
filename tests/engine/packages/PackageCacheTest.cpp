// SPDX-License-Identifier: MIT
#include "engine/packages/PackageCache.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "engine/files/AppFolders.h"

namespace engine::packages {
namespace {

// Exercises the package cache on disk inside a temporary folder: storing, reading back, listing
// and clearing versions, and refusing names that would lead out of it. The fixture redirects the
// cache folder before a test and lifts the redirection afterwards, because the cache is reached
// through static calls and finds its place through that shared override. H makes a version hash by
// repeating one digit 32 times, so H('1') and H('2') are distinct versions. The digit must be
// hexadecimal, since the parse result is dereferenced unchecked.
Hash128 H(char digit) {
    return *Hash128::Parse(std::string(32, digit));
}

class PackageCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { AppFolders::SetCacheFolderOverride(temp.path()); }
    // An empty path removes the override, which would otherwise outlive this fixture and redirect
    // later tests.
    void TearDown() override { AppFolders::SetCacheFolderOverride({}); }
    packages_test::TempFolder temp;
};

TEST_F(PackageCacheTest, StoredVersionIsCachedAndReadsBack) {
    EXPECT_FALSE(PackageCache::IsVersionCached("hashes", H('1')));
    ASSERT_TRUE(PackageCache::Store("hashes", H('1'), "bytes"));
    EXPECT_TRUE(PackageCache::IsVersionCached("hashes", H('1')));
    EXPECT_FALSE(PackageCache::IsVersionCached("hashes", H('2')));
    EXPECT_EQ(PackageCache::Read("hashes", H('1')).value(), "bytes");
    // Fixes the layout on disk: packages, then the package name, then a file named by the 32 hex
    // digits of the version.
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "packages" / "hashes" / std::string(32, '1')));
}

TEST_F(PackageCacheTest, ClearOtherVersionsKeepsTheOneNamed) {
    ASSERT_TRUE(PackageCache::Store("hashes", H('1'), "one"));
    ASSERT_TRUE(PackageCache::Store("hashes", H('2'), "two"));
    // Shares its version with an entry that is about to be cleared, to prove that clearing goes by
    // package name and not by hash alone.
    ASSERT_TRUE(PackageCache::Store("other", H('1'), "x"));
    EXPECT_EQ(PackageCache::GetCachedVersions("hashes").size(), 2u);
    EXPECT_TRUE(PackageCache::ClearOtherCachedVersions("hashes", H('2')));
    EXPECT_EQ(PackageCache::GetCachedVersions("hashes"), std::vector<Hash128>{H('2')});
    EXPECT_TRUE(PackageCache::IsVersionCached("other", H('1')));
}

TEST_F(PackageCacheTest, ClearAllOfOneAndClearEverything) {
    ASSERT_TRUE(PackageCache::Store("a", H('1'), "x"));
    ASSERT_TRUE(PackageCache::Store("b", H('1'), "x"));
    EXPECT_TRUE(PackageCache::ClearAllCachedVersions("a"));
    EXPECT_TRUE(PackageCache::GetCachedVersions("a").empty());
    EXPECT_TRUE(PackageCache::IsVersionCached("b", H('1')));
    EXPECT_TRUE(PackageCache::ClearCache());
    EXPECT_FALSE(PackageCache::IsVersionCached("b", H('1')));
}

TEST_F(PackageCacheTest, FilesThatAreNoVersionAreNotListed) {
    packages_test::WriteText(temp.path() / "packages" / "a" / "leftover.tmp", "x");
    // Hash128 parses capitals but prints lower case, so a listed version could not be mapped back
    // to this file name. It is therefore not counted as a version.
    packages_test::WriteText(temp.path() / "packages" / "a" / std::string(32, 'A'), "x");
    EXPECT_TRUE(PackageCache::GetCachedVersions("a").empty());
}

TEST_F(PackageCacheTest, NamesThatCouldLeaveTheCacheAreRefused) {
    // Lies beside the packages folder under a valid version name, so "../outside" would reach it
    // if the name were joined to the path unchecked. Its survival at the end shows that the
    // clearing calls deleted nothing there.
    packages_test::WriteText(temp.path() / "outside" / std::string(32, '1'), "keep");
    for (const char* name : {"../outside", "..", ".", "a/b", "", "Upper"}) {
        EXPECT_FALSE(PackageCache::Store(name, H('1'), "x")) << name;
        EXPECT_FALSE(PackageCache::IsVersionCached(name, H('1'))) << name;
        EXPECT_FALSE(PackageCache::ClearAllCachedVersions(name)) << name;
        EXPECT_FALSE(PackageCache::ClearOtherCachedVersions(name, H('2'))) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "outside" / std::string(32, '1')));
}

}  // namespace
}  // namespace engine::packages
