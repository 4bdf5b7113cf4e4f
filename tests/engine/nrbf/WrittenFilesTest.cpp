// SPDX-License-Identifier: MIT
// Our writers' output for the data that tests/fixtures/nrbf/Checker.cs expects; check-written.sh has mono
// deserialise the committed files. Run with NRBF_UPDATE_WRITTEN=1 to rewrite them after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Fixtures.h"
#include "engine/nrbf/AssetManifestFile.h"
#include "engine/nrbf/HashTableFile.h"
#include "engine/nrbf/OwnedCardsFile.h"

namespace engine::nrbf {
namespace {

using testing::FixturePath;
using testing::ReadFixture;

// Builds fixed data sets, writes each with its writer, reads the bytes back, and compares them
// with a committed fixture. One table drives the loop, so adding a case means adding a row. The
// builders must return the same data on each call, because the read-back check calls them a second
// time. A changed builder changes the expected bytes, and the fixture then has to be rewritten.
AssetManifestData CheckerManifest() {
    AssetManifestData m;
    m.buildVersion = "7";
    m.creationDate = "2026-12-27T15:00:00Z";
    m.appVersion = "2.0.1";
    // 150 bytes is past 127, so the 7-bit encoded length before an NRBF string needs two bytes
    // here: 150 = 1 * 128 + 22.
    const std::string longName(150, 'x');
    m.assetList = {
        {"android/hashes", "android/", "hashes", 0xffffffffu, "0123456789abcdef0123456789abcdef", "", 0},
        {"android/hashes_astc", "android/", "hashes_astc", 1, "0123456789abcdef0123456789abcdef", "", 1},
        {"a/" + longName, "a/", longName, 2, "ffffffffffffffffffffffffffffffff", "v\xc3\xa9", 4294967295u},
        {"android/localization_ja", "android/", "localization_ja", 3, "00000000000000000000000000000000", "",
         77},
    };
    return m;
}

OwnedCardsData CheckerOwned() {
    std::vector<std::int32_t> big;
    // Gives 0, 3, 6 up to 897.
    for (int i = 0; i < 300; ++i) big.push_back(i * 3);
    // Empty lists stand between filled ones, and the fourth entry joins a non-ASCII key with the
    // largest int32 and a negative number.
    return {{"sm1", {12, 5, 7}}, {"sm2", {}},  {"xy", {1}},  {"\xc3\xa9t\xc3\xa9", {2147483647, -5}},
            {"sm3", {}},         {"big", big}, {"sm4", {4}}, {"sm5", {}}};
}

HashTableData CheckerHashes() {
    HashTableData t;
    t.labels = {"sm1-12", "sm1-12a", "sm1-12", "sm2-1", "sm2-1"};
    // The bound must equal the number of labels above, so that each label has one hash of each
    // kind.
    for (std::uint8_t i = 0; i < 5; ++i) {
        t.fullCardPHashes.push_back({i, 1, 2, 3, 4, 5, 6, 7});
        t.illustrationPHashes.push_back(std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(0xf0 + i)));
        // i * 50 is an int after promotion, and a braced list refuses to narrow it without the
        // cast. The largest value, 4 * 50 = 200, still fits in a byte.
        t.illustrationDHashes.push_back({0xff, 0, i, 0, 0, 0, 0, static_cast<std::uint8_t>(i * 50)});
    }
    return t;
}

struct WrittenCase {
    const char* file;
    std::vector<std::uint8_t> (*write)();
    bool (*readsBack)(const std::vector<std::uint8_t>&);
};

const WrittenCase kCases[] = {
    {"written/manifest.bin", [] { return WriteAssetManifest(CheckerManifest()); },
     [](const std::vector<std::uint8_t>& b) { return ReadAssetManifest(b) == CheckerManifest(); }},
    {"written/owned.bin", [] { return WriteOwnedCards(CheckerOwned()); },
     [](const std::vector<std::uint8_t>& b) { return ReadOwnedCards(b) == CheckerOwned(); }},
    {"written/owned-empty.bin", [] { return WriteOwnedCards({}); },
     [](const std::vector<std::uint8_t>& b) { return ReadOwnedCards(b).empty(); }},
    {"written/hashes.bin", [] { return WriteHashTable(CheckerHashes()); },
     [](const std::vector<std::uint8_t>& b) { return ReadHashTable(b) == CheckerHashes(); }},
};

TEST(WrittenFiles, MatchTheFilesMonoChecked) {
    // Only the variable's presence counts, so setting it to 0 also rewrites the files.
    const bool update = std::getenv("NRBF_UPDATE_WRITTEN") != nullptr;
    for (const WrittenCase& c : kCases) {
        const std::vector<std::uint8_t> bytes = c.write();
        // Checked before the update branch, so a rewrite also reports bytes that do not read back
        // to the same data.
        EXPECT_TRUE(c.readsBack(bytes)) << c.file;
        if (update) {
            std::ofstream(FixturePath(c.file), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        EXPECT_EQ(bytes, ReadFixture(c.file)) << c.file;
    }
}

}  // namespace
}  // namespace engine::nrbf
