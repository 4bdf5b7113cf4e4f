// SPDX-License-Identifier: MIT
#include "content/assets/AssetManifestFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/NrbfFixtures.h"
#include "tests/support/NrbfHostileBytes.h"

namespace content {
namespace {

using engine::nrbf::MemberType;
using engine::nrbf::NrbfError;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Writer;
using engine::nrbf::testing::Bytes;
using engine::nrbf::testing::ErrorOf;
using engine::nrbf::testing::ReadFixture;

// The manifest that MakeFixtures.cs serialises into manifest.bin.
AssetManifestData SampleManifest() {
    AssetManifestData m;
    m.buildVersion = "42";
    m.creationDate = "2026-12-01 10:00:00";
    m.appVersion = "1.2.3";
    // The numbers are chosen to show a signed read: 0x89abcdef has its top bit set, and 4000000000
    // is above 2147483647, the largest signed 32-bit value.
    m.assetList = {
        {"android/hashes", "android/", "hashes", 0x89abcdefu, "0123456789abcdef0123456789abcdef", "", 1234},
        {"android/hashes_astc", "android/", "hashes_astc", 0, "fedcba9876543210fedcba9876543210", "", 99},
        {"android/thumbs_sm1_0_en", "android/", "thumbs_sm1_0_en", 17, "00000000000000000000000000000001", "",
         4000000000u},
    };
    return m;
}

// The expected values are a second copy of what the fixture was made from, so a change to
// SampleManifest needs a new manifest.bin as well.
TEST(AssetManifestFile, ReadsMonoManifest) {
    EXPECT_EQ(ReadAssetManifest(ReadFixture("manifest.bin")), SampleManifest());
}

// Stricter than a round trip: record order, object ids and length prefixes must all match the
// fixture, not only the values read back.
TEST(AssetManifestFile, WritesTheBytesMonoWrites) {
    EXPECT_EQ(WriteAssetManifest(SampleManifest()), ReadFixture("manifest.bin"));
}

// An empty list and empty texts must still be written as full streams, so both directions are
// compared with the fixture.
TEST(AssetManifestFile, EmptyManifestMatchesMono) {
    AssetManifestData empty;
    empty.buildVersion = "0";
    EXPECT_EQ(ReadAssetManifest(ReadFixture("manifest-empty.bin")), empty);
    EXPECT_EQ(WriteAssetManifest(empty), ReadFixture("manifest-empty.bin"));
}

// A null entry leaves no gap, and the entries after it move up. A null text becomes "", so after
// reading it can no longer be told from an empty one.
TEST(AssetManifestFile, NullTextsReadEmptyAndNullEntriesAreLeftOut) {
    const AssetManifestData m = ReadAssetManifest(ReadFixture("manifest-nulls.bin"));
    // Fatal on purpose, because the lines below index the list.
    ASSERT_EQ(m.assetList.size(), 2u);
    EXPECT_EQ(m.assetList[0], SampleManifest().assetList[0]);
    EXPECT_EQ(m.assetList[1].assetName, "thumbs_sm1_0_en");
    EXPECT_EQ(m.assetList[1].variant, "");
}

TEST(AssetManifestFile, RoundTripsTextsOutsideAscii) {
    AssetManifestData m = SampleManifest();
    m.creationDate = "\xe6\x97\xa5\xe6\x9c\xac";
    // One length byte carries seven bits, at most 127. The length 200 is therefore written as 0xC8
    // 0x01: the low seven bits, 72, with the continuation bit set, then 1.
    m.assetList[1].variant = std::string(200, 'v');  // a length that takes two bytes
    // A repeated entry has to come back as an entry of its own, not merged with the first.
    m.assetList.push_back(m.assetList[0]);
    EXPECT_EQ(ReadAssetManifest(WriteAssetManifest(m)), m);
}

TEST(AssetManifestFile, IgnoresBytesAfterTheFourthStream) {
    std::vector<std::uint8_t> bytes = ReadFixture("manifest.bin");
    bytes.insert(bytes.end(), {0x00, 0x01, 0xff, 0x42});
    EXPECT_EQ(ReadAssetManifest(bytes), SampleManifest());
}

TEST(AssetManifestFile, MissingStreamIsAnError) {
    std::vector<std::uint8_t> bytes = ReadFixture("manifest.bin");
    // Each text stream takes 24 bytes besides its text: 17 for the header, 6 for the record type,
    // id and length, and 1 for the end. With texts of 2, 19 and 5 bytes that is 26 + 43 + 29 = 98,
    // so a change to these sample texts changes this number.
    bytes.resize(98);  // the three texts only
    EXPECT_EQ(ErrorOf([&] { ReadAssetManifest(bytes); }), "NRBF: stream 4 of 4 is missing");
}

TEST(AssetManifestFile, EntryOfAnotherClassIsAnError) {
    AssetManifestData m = SampleManifest();
    std::vector<std::uint8_t> bytes = WriteAssetManifest(m);
    const std::string from = "AssetManifest+ManifestEntry";
    const std::string to = "AssetManifest+ManifestEntrX";
    // The fourth stream starts at byte 98, so the search begins inside it, past the three texts.
    auto it = std::search(bytes.begin() + 120, bytes.end(), from.begin(), from.end());
    it =
        std::search(it + 1, bytes.end(), from.begin(), from.end());  // the class record, not the array's type
    ASSERT_NE(it, bytes.end());
    // Both names have the same length, so the length prefix and all later records stay valid, and
    // the class name is the only thing left to object to.
    std::copy(to.begin(), to.end(), it);
    EXPECT_EQ(ErrorOf([&] { ReadAssetManifest(bytes); }),
              "NRBF: manifest entry: expected class AssetManifest+ManifestEntry, found "
              "AssetManifest+ManifestEntrX");
}

TEST(AssetManifestFile, StreamOfAnotherShapeIsAnError) {
    std::vector<std::uint8_t> bytes;
    // Four well-formed streams satisfy the stream count, so the error has to come from the first
    // root, which is an object where the build version text belongs.
    for (int i = 0; i < 4; ++i) {
        const std::vector<std::uint8_t> table = ReadFixture("hashes.bin");
        bytes.insert(bytes.end(), table.begin(), table.end());
    }
    EXPECT_EQ(ErrorOf([&] { ReadAssetManifest(bytes); }),
              "NRBF: manifest build version: expected a string, found a class object");
}

TEST(AssetManifestFile, ManifestWithInlineEntriesAndSharedTexts) {
    // Any encoding the format allows reads, not only the one the .NET serialiser picks.
    Writer w;
    for (const char* text : {"1", "2", "3"}) {
        w.Header(1);
        w.String(1, text);
        w.End();
    }
    w.Header(1);
    w.Library(2, "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The three slots are an entry with its class written out, a null, and an entry that reuses
    // the class. The null is left out, hence the two entries expected below.
    w.ArrayOfObjects(1, 3);
    const auto text = MemberType::String();
    const auto u32 = MemberType::Of(PrimitiveType::UInt32);
    // Declares the member names and types under id 3 in library 2. The seven values that follow
    // must keep this member order, as they carry no names of their own.
    w.Class(3,
            {kManifestEntryClass,
             {{"assetName", text},
              {"s3Folder", text},
              {"filePath", text},
              {"crc", u32},
              {"hash", text},
              {"variant", text},
              {"size", u32}}},
            2);
    w.String(4, "hashes");
    w.String(5, "android/");
    w.Null();
    w.UInt32(7);
    w.Reference(20);  // a text written later, outside the array
    w.Null();
    w.UInt32(8);
    w.Null();
    // Object 6 takes its layout from class 3, so only its values follow. Its first two are
    // references to the texts already written as 4 and 5.
    w.ClassWithId(6, 3);
    w.Reference(4);
    w.Reference(5);
    w.Reference(20);
    w.UInt32(0);
    w.Reference(20);
    w.String(7, "_astc");
    w.UInt32(1);
    // Three references above point to this text before it exists, so they can be resolved only
    // after the reader has gone past the array.
    w.String(20, "0123456789abcdef0123456789abcdef");
    w.End();
    const AssetManifestData m = ReadAssetManifest(w.bytes());
    EXPECT_EQ(m.buildVersion + m.creationDate + m.appVersion, "123");
    ASSERT_EQ(m.assetList.size(), 2u);
    // The initialiser starts with the file path and has the asset name third, while the stream
    // starts with the asset name. So "hashes", written first, stands third here, and the null file
    // path gives the leading "".
    EXPECT_EQ(m.assetList[0],
              (ManifestEntryData{"", "android/", "hashes", 7, "0123456789abcdef0123456789abcdef", "", 8}));
    EXPECT_EQ(m.assetList[1], (ManifestEntryData{"0123456789abcdef0123456789abcdef", "android/", "hashes", 0,
                                                 "0123456789abcdef0123456789abcdef", "_astc", 1}));
}

// The second fixture brings null texts and null entries under the same checks as the full records.
TEST(AssetManifestFile, HostileBytesFailCleanly) {
    const auto read = [](const Bytes& b) { (void)ReadAssetManifest(b); };
    for (const char* file : {"manifest.bin", "manifest-nulls.bin"}) {
        engine::nrbf::testing::ExpectEveryTruncationFails(file, ReadFixture(file), read);
        engine::nrbf::testing::ReadEveryCorruptedByte(ReadFixture(file), read);
    }
}

TEST(AssetManifestFile, ListHoldingItselfIsAnError) {
    Writer w;
    for (int i = 0; i < 3; ++i) {
        w.Header(1);
        w.String(1, "t");
        w.End();
    }
    w.Header(1);
    w.ArrayOfObjects(1, 1);
    // The only element refers to id 1, the array itself. The reader must check the kind of object
    // it finds and report it, not follow the reference round in a circle.
    w.Reference(1);
    w.End();
    EXPECT_EQ(ErrorOf([&] { (void)ReadAssetManifest(w.bytes()); }),
              "NRBF: manifest entry: expected a class object, found an array");
}

// The manifest that tests/fixtures/nrbf/Checker.cs expects in written/manifest.bin.
AssetManifestData CheckerManifest() {
    AssetManifestData m;
    m.buildVersion = "7";
    m.creationDate = "2026-12-27T15:00:00Z";
    m.appVersion = "2.0.1";
    const std::string longName(150, 'x');
    // Covers the ends of the unsigned range, 0 and 4294967295, a name of 150 bytes that needs a
    // two-byte length, and a variant outside ASCII.
    m.assetList = {
        {"android/hashes", "android/", "hashes", 0xffffffffu, "0123456789abcdef0123456789abcdef", "", 0},
        {"android/hashes_astc", "android/", "hashes_astc", 1, "0123456789abcdef0123456789abcdef", "", 1},
        {"a/" + longName, "a/", longName, 2, "ffffffffffffffffffffffffffffffff", "v\xc3\xa9", 4294967295u},
        {"android/localization_ja", "android/", "localization_ja", 3, "00000000000000000000000000000000", "",
         77},
    };
    return m;
}

// Reading the bytes back first separates a wrong writer from a stored file that is merely out of
// date. A change to CheckerManifest needs the stored file and the checker's expectations changed
// with it.
TEST(AssetManifestFile, WrittenFileMatchesTheFileMonoChecked) {
    const Bytes bytes = WriteAssetManifest(CheckerManifest());
    EXPECT_EQ(ReadAssetManifest(bytes), CheckerManifest());
    engine::nrbf::testing::ExpectWrittenFile("written/manifest.bin", bytes);
}

}  // namespace
}  // namespace content
