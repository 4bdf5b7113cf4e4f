// SPDX-License-Identifier: MIT
#include "engine/packages/PackageArchive.h"

#include <gtest/gtest.h>

#include <zip.h>

#include "PackageFixtures.h"

namespace engine::packages {
namespace {

using packages_test::Entry;

// Checks that packages survive a write and read round trip, and that both the reader and the
// writer refuse bad input with a precise message. Input the writer would reject is built directly
// with libzip by RawZip, while this helper turns a refused read into its message so that cases can
// be compared as text. Only PackageError is caught, so any other exception fails the test that
// caused it.
std::string Expect(const std::string& bytes) {
    try {
        PackageArchive::Read(bytes);
    } catch (const PackageError& e) {
        return e.what();
    }
    return "no error";
}

// A zip with exactly these members, for index contents the writer would refuse to make.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& members) {
    zip_error_t error;
    zip_error_init(&error);
    // Starts as an empty buffer in memory that libzip grows while writing.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Takes an extra reference, since closing the archive releases its own. Without it the buffer
    // would be gone before it is read below.
    zip_source_keep(buffer);
    // Truncating makes libzip start a new archive instead of looking for one in the empty buffer.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [file, bytes] : members) {
        // libzip neither copies nor frees these bytes and reads them only in zip_close, so the
        // members must stay alive until then. The loop binds references for that reason.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, file.c_str(), data, 0);
    }
    // The archive is actually written here, and the handle is invalid afterwards.
    zip_close(archive);
    zip_source_open(buffer);
    std::string out;
    char chunk[4096];
    zip_int64_t n;
    // Ends on 0 at the end of the data and on a negative result for an error.
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<std::size_t>(n));
    zip_source_close(buffer);
    // Gives back the reference taken by zip_source_keep.
    zip_source_free(buffer);
    return out;
}

TEST(PackageArchiveTest, WrittenPackageReadsBackWithEveryAsset) {
    // Explicit length, because the first byte is zero.
    std::string binary("\x00\x01\xff\x7f", 4);
    const std::string zip = PackageArchive::Write({Entry("db_table", "TextAsset", "db_table.bytes", binary),
                                                   Entry("logo", "Sprite", "logo.png", "png bytes"),
                                                   Entry("xy1", "SetInfo", "xy1.json", "{\"a\":1}")});
    const auto archive = PackageArchive::Read(zip);
    ASSERT_EQ(archive.entries().size(), 3u);
    EXPECT_EQ(archive.entries()[0].name, "db_table");
    EXPECT_EQ(archive.entries()[0].type, "TextAsset");
    // The zero and high bytes must return unchanged.
    EXPECT_EQ(archive.entries()[0].bytes, binary);
    EXPECT_EQ(archive.entries()[1].type, "Sprite");
    EXPECT_EQ(archive.entries()[2].bytes, "{\"a\":1}");
}

TEST(PackageArchiveTest, SameAssetsGiveTheSameBytes) {
    const std::vector<PackageEntry> entries{Entry("a", "TextAsset", "a.txt", "hello")};
    // Two separate writes are compared byte for byte, so nothing that differs between calls may
    // enter the output.
    EXPECT_EQ(PackageArchive::Write(entries), PackageArchive::Write(entries));
}

TEST(PackageArchiveTest, NamesInTheIndexAreLowerCasedOnRead) {
    // Built by hand because the writer refuses names with capitals.
    const std::string zip =
        RawZip({{"package.json", R"({"assets":[{"name":"Hashes","type":"TextAsset","file":"h.bin"}]})"},
                {"h.bin", "x"}});
    EXPECT_EQ(PackageArchive::Read(zip).entries().at(0).name, "hashes");
}

TEST(PackageArchiveTest, DamagedPackagesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // Broken JSON and a wrongly shaped list share one message. In the last case "a" and "A" clash
    // only once lower-cased, so duplicates have to be looked for after that step.
    const std::vector<Case> cases{
        {"no index", RawZip({{"a.txt", "x"}}), "The package has no file package.json"},
        {"index not json", RawZip({{"package.json", "{"}}),
         "The package index package.json is not an object with an \"assets\" list"},
        {"index without list", RawZip({{"package.json", R"({"assets":{}})"}}),
         "The package index package.json is not an object with an \"assets\" list"},
        {"asset without file", RawZip({{"package.json", R"({"assets":[{"name":"a","type":"TextAsset"}]})"}}),
         "An asset of package.json has no text \"file\""},
        {"listed file missing",
         RawZip({{"package.json", R"({"assets":[{"name":"a","type":"TextAsset","file":"a.txt"}]})"}}),
         "The package has no file a.txt"},
        {"name twice",
         RawZip(
             {{"package.json",
               R"({"assets":[{"name":"a","type":"TextAsset","file":"a.txt"},{"name":"A","type":"TextAsset","file":"a.txt"}]})"},
              {"a.txt", "x"}}),
         "The package lists the asset a twice"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expect(c.bytes), c.error) << c.what;
}

TEST(PackageArchiveTest, BytesThatAreNoZipOrCutShortAreRefused) {
    // rfind with position 0 tests for a prefix; the text behind it is the reason.
    EXPECT_EQ(Expect("plain text, not an archive").rfind("The package is not a zip archive: ", 0), 0u);
    const std::string zip = PackageArchive::Write({Entry("a", "TextAsset", "a.txt", std::string(5000, 'q'))});
    // A zip keeps its directory at the end, so the first half has none.
    EXPECT_NE(Expect(zip.substr(0, zip.size() / 2)), "no error");
}

TEST(PackageArchiveTest, FlippedByteInsideAMemberFailsItsCrc) {
    std::string text;
    // Varied digits (0, 919, 838, ...) keep the compressed data long, so a third of the way into
    // the file falls inside it and not in a header.
    for (int i = 0; i < 2000; ++i) text += std::to_string(i * 7919 % 1000);
    std::string zip = PackageArchive::Write({Entry("a", "TextAsset", "a.txt", text)});
    // The member's compressed data sits after its local header; spoil a byte in the middle of the file.
    zip[zip.size() / 3] ^= 0x55;
    // Any refusal will do: a spoiled byte may break decompression before the checksum is compared.
    EXPECT_NE(Expect(zip), "no error");
}

TEST(PackageArchiveTest, WriterRefusesWhatCannotBeReadBack) {
    struct Case {
        std::vector<PackageEntry> entries;
        std::string error;
    };
    // A package.json entry counts as used twice because the writer's own index already takes that
    // name.
    const std::vector<Case> cases{
        {{Entry("Upper", "TextAsset", "u.txt", "")}, "The asset name Upper is not lower case"},
        {{Entry("a", "TextAsset", "a.txt", ""), Entry("a", "TextAsset", "b.txt", "")},
         "The asset a is listed twice"},
        {{Entry("a", "TextAsset", "a.txt", ""), Entry("b", "TextAsset", "a.txt", "")},
         "The package file a.txt is used twice"},
        {{Entry("a", "TextAsset", "package.json", "")}, "The package file package.json is used twice"},
        {{Entry("a", "", "a.txt", "")}, "A package asset needs a name, a type and a file"},
    };
    for (const auto& c : cases) {
        try {
            PackageArchive::Write(c.entries);
            // Reached only when Write accepted the entries; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const PackageError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace engine::packages
