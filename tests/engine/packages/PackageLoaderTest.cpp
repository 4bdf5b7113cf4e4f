// SPDX-License-Identifier: MIT
#include "engine/packages/PackageLoader.h"

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "engine/files/AppFolders.h"
#include "engine/log/LogCapture.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageChecks.h"

namespace engine::packages {
namespace {

using packages_test::Entry;

// Follows a package from downloaded bytes through the hash, CRC and archive checks to an opened
// asset and a cached file, and back from that file. The fixture redirects the cache to a temporary
// folder and builds a small real archive whose MD5 serves as its version hash, so a test gets a
// valid download by default and spoils one part of it. Errors of a download come back in the
// result, while trouble with a cached file goes to the log and yields nothing.
class PackageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppFolders::SetCacheFolderOverride(temp.path());
        bytes = PackageArchive::Write({Entry("hashes", "TextAsset", "hashes.bytes", "table")});
        // Taken from the archive just written, so the pair matches without a hard-coded digest
        // that would break when the archive format changes.
        hash = *Hash128::Parse(Md5Hex(bytes));
    }
    void TearDown() override { AppFolders::SetCacheFolderOverride({}); }

    packages_test::TempFolder temp;
    std::string bytes;
    Hash128 hash;
};

TEST_F(PackageLoaderTest, CheckedDownloadIsOpenedAndCached) {
    auto load = AcceptDownloadedPackage("hashes", hash, Crc32(bytes), bytes);
    ASSERT_TRUE(load) << load.error();
    EXPECT_EQ((*load)->LoadAsset<TextAsset>("hashes")->bytes(), "table");
    EXPECT_TRUE(PackageCache::IsVersionCached("hashes", hash));

    auto cached = OpenCachedPackage("hashes", hash, Crc32(bytes));
    ASSERT_TRUE(cached);
    // The cached open must read the file again instead of handing out the package that is already
    // loaded; otherwise the stored bytes would go untested.
    EXPECT_NE(cached, *load) << "opened anew from the cached file";
    EXPECT_EQ(cached->LoadAsset<TextAsset>("hashes")->bytes(), "table");
}

TEST_F(PackageLoaderTest, RefusedDownloadsAreNeitherLoadedNorCached) {
    std::string spoiled = bytes;
    // Flips the lowest bit of the middle byte. The length stays the same, so the digest has to
    // notice the change.
    spoiled[spoiled.size() / 2] ^= 1;
    const std::string junk = "not a zip";
    struct Case {
        const char* what;
        std::string body;
        Hash128 hash;
        std::uint32_t crc;
        std::string errorStart;
    };
    // One row for each stage that can refuse. The second keeps the right MD5 so that the CRC is
    // reached, and the third hashes the junk itself so that the bytes get as far as being opened
    // as an archive.
    const std::vector<Case> cases{
        {"spoiled byte", spoiled, hash, 0,
         "The package hashes was refused: MD5 " + Md5Hex(spoiled) + " does not match the manifest hash " +
             hash.ToString()},
        {"wrong crc", bytes, hash, Crc32(bytes) ^ 1, "The package hashes was refused: CRC "},
        {"hash matches but no package", junk, *Hash128::Parse(Md5Hex(junk)), 0,
         "The package hashes was refused: The package is not a zip archive"},
    };
    for (const auto& c : cases) {
        auto load = AcceptDownloadedPackage("hashes", c.hash, c.crc, c.body);
        EXPECT_FALSE(load) << c.what;
        // rfind with position 0 matches at the start only, so this is a prefix test; the text
        // after the prefix may vary.
        EXPECT_EQ(load.error().rfind(c.errorStart, 0), 0u) << c.what << ": " << load.error();
        // The rows share one cache folder, so a refused body that was stored would also fail the
        // rows after it.
        EXPECT_TRUE(PackageCache::GetCachedVersions("hashes").empty()) << c.what;
    }
}

TEST_F(PackageLoaderTest, UncachedVersionIsNoErrorJustNothing) {
    LogCapture log;
    EXPECT_FALSE(OpenCachedPackage("hashes", hash, 0));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PackageLoaderTest, DamagedCacheFileIsRemoved) {
    // Store does not compare the bytes with the hash, which lets the test plant a file whose
    // contents do not match its name.
    ASSERT_TRUE(PackageCache::Store("hashes", hash, "damaged"));
    LogCapture log;
    EXPECT_FALSE(OpenCachedPackage("hashes", hash, 0));
    EXPECT_FALSE(PackageCache::IsVersionCached("hashes", hash));
    EXPECT_TRUE(log.ContainsSubstring("The cached package hashes is damaged (MD5 "));
}

TEST_F(PackageLoaderTest, UnsafeNameIsNeverCached) {
    auto load = AcceptDownloadedPackage("../hashes", hash, 0, bytes);
    EXPECT_TRUE(load) << "still usable for this run";
    // From the packages folder "../hashes" would resolve to this path. Failing to cache is not a
    // reason to refuse the load.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "hashes"));
}

}  // namespace
}  // namespace engine::packages
