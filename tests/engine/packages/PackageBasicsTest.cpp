// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/packages/Hash128.h"
#include "engine/packages/PackageChecks.h"
#include "engine/packages/PackageNames.h"

namespace engine::packages {
namespace {

// Checks the string rules and integrity checks for packages: which names and folders are accepted,
// lower-casing limited to ASCII, parsing of 128-bit hashes, and the comparison of package bytes
// with an expected MD5 and CRC. The tests are pure calls that touch no files and share no state,
// so their order does not matter. Table loops stream the tried input into the failure message,
// which tells you the row that broke.
TEST(PackageNamesTest, OnlyPlainLowerCaseSegmentsAreNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The last row is a UTF-8 encoded accented letter: bytes outside ASCII are refused too, not
    // just upper case, spaces and separators.
    const Case cases[] = {{"hashes", true},   {"thumbs_xy1_0_en", true},
                          {"db_a-b.c", true}, {"", false},
                          {".", false},       {"..", false},
                          {"A", false},       {"a/b", false},
                          {"../x", false},    {"a b", false},
                          {"a\\b", false},    {"\xc3\xa9", false}};
    for (const auto& c : cases) EXPECT_EQ(IsValidPackageName(c.name), c.ok) << c.name;
}

TEST(PackageNamesTest, FoldersAreSlashEndedSegments) {
    struct Case {
        const char* folder;
        bool ok;
    };
    // Unlike a name, a folder may be empty. Otherwise it must end in a slash, and the dot segments
    // refused as names are refused here as well.
    const Case cases[] = {{"", true},     {"android/", true}, {"a/b/", true}, {"a", false},   {"/a/", false},
                          {"../", false}, {"a/../", false},   {"./", false},  {"a//", false}, {"A/", false}};
    for (const auto& c : cases) EXPECT_EQ(IsValidPackageFolder(c.folder), c.ok) << c.folder;
}

TEST(PackageNamesTest, LowerCasingTouchesAsciiOnly) {
    EXPECT_EQ(AsciiLower("Thumbs_XY1_EN"), "thumbs_xy1_en");
    EXPECT_EQ(AsciiLower("\xc3\x89I"), "\xc3\x89i");
}

TEST(Hash128Test, ParsesExactlyThirtyTwoHexDigits) {
    auto hash = Hash128::Parse("00112233445566778899AABBCCDDEEFF");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->ToString(), "00112233445566778899aabbccddeeff");
    // The last two entries are 32 characters long, so the digit check has to catch them rather
    // than the length check.
    for (const char* bad : {"", "0011", "00112233445566778899aabbccddeeff0",
                            "g0112233445566778899aabbccddeeff", " 0112233445566778899aabbccddeeff"})
        EXPECT_FALSE(Hash128::Parse(bad)) << bad;
}

TEST(PackageChecksTest, KnownDigests) {
    // Both values are the published check results for these inputs, so they test the algorithms
    // independently of the package code.
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(PackageChecksTest, BytesMustMatchHashAndNonZeroCrc) {
    const std::string bytes = "package bytes";
    const std::string md5 = Md5Hex(bytes);
    // A crc of 0 means there is none to compare, so the MD5 alone decides.
    EXPECT_EQ(CheckPackageBytes(bytes, md5, 0).error(), "");
    EXPECT_EQ(CheckPackageBytes(bytes, AsciiLower(md5), Crc32(bytes)).error(), "");
    EXPECT_EQ(CheckPackageBytes(bytes, "00000000000000000000000000000000", 0).error(),
              "MD5 " + md5 + " does not match the manifest hash 00000000000000000000000000000000");
    // The MD5 is right here, so the error can only come from the CRC comparison.
    EXPECT_EQ(CheckPackageBytes(bytes, md5, 1).error(),
              "CRC " + std::to_string(Crc32(bytes)) + " does not match the manifest crc 1");
}

}  // namespace
}  // namespace engine::packages
