// SPDX-License-Identifier: MIT
#include "engine/nrbf/AssetManifestFile.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf {
namespace {

using testing::ReadFixture;

// The manifest that MakeFixtures.cs serialises into manifest.bin.
AssetManifestData SampleManifest() {
    // This value is the expected result of the read tests and the input of the write tests, so it
    // and manifest.bin have to change together.
    AssetManifestData m;
    m.buildVersion = "42";
    m.creationDate = "2026-12-01 10:00:00";
    m.appVersion = "1.2.3";
    // Entries are filled by position: assetName, s3Folder, filePath, crc, hash, variant, size. The
    // crc 0x89abcdef and the size 4000000000 both lie above 2147483647, so a reader or writer that
    // went through a signed 32-bit number and lost the sign would show up here.
    m.assetList = {
        {"android/hashes", "android/", "hashes", 0x89abcdefu, "0123456789abcdef0123456789abcdef", "", 1234},
        {"android/hashes_astc", "android/", "hashes_astc", 0, "fedcba9876543210fedcba9876543210", "", 99},
        {"android/thumbs_sm1_0_en", "android/", "thumbs_sm1_0_en", 17, "00000000000000000000000000000001", "",
         4000000000u},
    };
    return m;
}

TEST(AssetManifestFile, ReadsMonoManifest) {
    EXPECT_EQ(ReadAssetManifest(ReadFixture("manifest.bin")), SampleManifest());
}

// The comparison is byte for byte, so a change in record order, object ids or library text fails
// here even when the result would still read back the same.
TEST(AssetManifestFile, WritesTheBytesMonoWrites) {
    EXPECT_EQ(WriteAssetManifest(SampleManifest()), ReadFixture("manifest.bin"));
}

TEST(AssetManifestFile, EmptyManifestMatchesMono) {
    AssetManifestData empty;
    empty.buildVersion = "0";
    // Both directions are checked against one fixture: with no entries, and with texts that are
    // empty apart from the build version, the entry array still has to be there as the fourth
    // stream.
    EXPECT_EQ(ReadAssetManifest(ReadFixture("manifest-empty.bin")), empty);
    EXPECT_EQ(WriteAssetManifest(empty), ReadFixture("manifest-empty.bin"));
}

TEST(AssetManifestFile, NullTextsReadEmptyAndNullEntriesAreLeftOut) {
    const AssetManifestData m = ReadAssetManifest(ReadFixture("manifest-nulls.bin"));
    // A null entry takes no place in the list, so the entries after it move up. The assertion
    // stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(m.assetList.size(), 2u);
    EXPECT_EQ(m.assetList[0], SampleManifest().assetList[0]);
    EXPECT_EQ(m.assetList[1].assetName, "thumbs_sm1_0_en");
    EXPECT_EQ(m.assetList[1].variant, "");
}

TEST(AssetManifestFile, RoundTripsTextsOutsideAscii) {
    AssetManifestData m = SampleManifest();
    // Two characters of three UTF-8 bytes each, so the length prefix has to count 6 bytes and not
    // 2 characters.
    m.creationDate = "\xe6\x97\xa5\xe6\x9c\xac";
    m.assetList[1].variant = std::string(200, 'v');  // a length that takes two bytes
    // A copy of the first entry goes in at the end: equal entries must both survive, in their
    // order, since the lists are compared element by element.
    m.assetList.push_back(m.assetList[0]);
    EXPECT_EQ(ReadAssetManifest(WriteAssetManifest(m)), m);
}

TEST(AssetManifestFile, IgnoresBytesAfterTheFourthStream) {
    std::vector<std::uint8_t> bytes = ReadFixture("manifest.bin");
    // The first extra byte is 0x00, which is also the record type of a stream header, so a reader
    // that went on after four streams would take this for a fifth.
    bytes.insert(bytes.end(), {0x00, 0x01, 0xff, 0x42});
    EXPECT_EQ(ReadAssetManifest(bytes), SampleManifest());
}

TEST(AssetManifestFile, MissingStreamIsAnError) {
    std::vector<std::uint8_t> bytes = ReadFixture("manifest.bin");
    // A text stream is a 17-byte header, a string record of 6 bytes plus the text, and an end
    // byte. The texts of 2, 19 and 5 bytes therefore give 26 + 43 + 29 = 98.
    bytes.resize(98);  // the three texts only
    try {
        ReadAssetManifest(bytes);
        FAIL() << "read a manifest without its entries";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: stream 4 of 4 is missing");
    }
}

TEST(AssetManifestFile, EntryOfAnotherClassIsAnError) {
    AssetManifestData m = SampleManifest();
    std::vector<std::uint8_t> bytes = WriteAssetManifest(m);
    const std::string from = "AssetManifest+ManifestEntry";
    const std::string to = "AssetManifest+ManifestEntrX";
    // The three text streams take 98 bytes and the header of the fourth ends at 115, so a search
    // from 120 starts among the records of the entry array. The first hit is the array's element
    // type.
    auto it = std::search(bytes.begin() + 120, bytes.end(), from.begin(), from.end());
    it =
        std::search(it + 1, bytes.end(), from.begin(), from.end());  // the class record, not the array's type
    // Checked before the copy, which would otherwise write past the end of the bytes. Both names
    // have 27 characters, so the length prefix in front stays right and nothing but the class name
    // differs.
    ASSERT_NE(it, bytes.end());
    std::copy(to.begin(), to.end(), it);
    try {
        ReadAssetManifest(bytes);
        FAIL() << "read entries of a foreign class";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(),
                     "NRBF: manifest entry: expected class AssetManifest+ManifestEntry, found "
                     "AssetManifest+ManifestEntrX");
    }
}

TEST(AssetManifestFile, StreamOfAnotherShapeIsAnError) {
    try {
        std::vector<std::uint8_t> bytes;
        // Four copies satisfy the stream count, so the failure has to come from the shape of the
        // first root and not from a missing stream.
        for (int i = 0; i < 4; ++i) {
            const std::vector<std::uint8_t> table = ReadFixture("hashes.bin");
            bytes.insert(bytes.end(), table.begin(), table.end());
        }
        ReadAssetManifest(bytes);
        FAIL() << "read a hash table as a manifest";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: manifest build version: expected a string, found a class object");
    }
}

}  // namespace
}  // namespace engine::nrbf
