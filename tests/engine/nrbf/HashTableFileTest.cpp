// SPDX-License-Identifier: MIT
#include "engine/nrbf/HashTableFile.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf {
namespace {

using testing::ReadFixture;

// The table that MakeFixtures.cs serialises into hashes.bin.
HashTableData SampleTable() {
    HashTableData t;
    // The first and third labels are equal, so a table may repeat a label and the position, not
    // the text, ties a label to its hashes.
    t.labels = {"sm1-12", "sm1-12a", "sm1-12"};
    t.fullCardPHashes = {
        {1, 2, 3, 4, 5, 6, 7, 8}, std::vector<std::uint8_t>(8), {255, 254, 253, 252, 251, 250, 249, 248}};
    // Parentheses matter here: (8, 9) is eight bytes of value 9, while {8, 9} would be a hash of
    // two bytes.
    t.illustrationPHashes = {std::vector<std::uint8_t>(8, 9), std::vector<std::uint8_t>(8),
                             std::vector<std::uint8_t>(8)};
    t.illustrationDHashes = {
        {0xff, 0, 0xff, 0, 1, 2, 3, 4}, std::vector<std::uint8_t>(8), std::vector<std::uint8_t>(8)};
    return t;
}

TEST(HashTableFile, ReadsMonoTable) {
    EXPECT_EQ(ReadHashTable(ReadFixture("hashes.bin")), SampleTable());
}

TEST(HashTableFile, WritesTheBytesMonoWrites) {
    EXPECT_EQ(WriteHashTable(SampleTable()), ReadFixture("hashes.bin"));
    // A table without labels has its own fixture, because its four arrays must still be written,
    // with no elements.
    EXPECT_EQ(WriteHashTable({}), ReadFixture("hashes-empty.bin"));
}

TEST(HashTableFile, RoundTripsRepeatedLabelsAndOddLengthHashes) {
    HashTableData t = SampleTable();
    t.labels.push_back("sm1-12");  // the same label twice in a row
    // Each of the four arrays gains one element, so the lengths still line up. The new hashes have
    // 3, 0 and 8 bytes: the length of a hash is kept as it is and not padded to eight.
    t.fullCardPHashes.push_back({1, 2, 3});
    t.illustrationPHashes.push_back({});
    t.illustrationDHashes.push_back(std::vector<std::uint8_t>(8, 0x80));
    EXPECT_EQ(ReadHashTable(WriteHashTable(t)), t);
}

TEST(HashTableFile, WriterRefusesArraysOfUnequalLength) {
    HashTableData t = SampleTable();
    // One array is now shorter than the labels. The writer has to refuse, since row 2 would have
    // no third hash; the message lists the counts in the order the hash arrays are filled in
    // SampleTable.
    t.illustrationDHashes.pop_back();
    try {
        WriteHashTable(t);
        FAIL() << "wrote a table whose arrays do not line up";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: hash arrays hold 3, 3 and 2 entries for 3 labels");
    }
}

TEST(HashTableFile, RootOfAnotherClassIsAnError) {
    std::vector<std::uint8_t> bytes = ReadFixture("hashes.bin");
    const std::string name = "HashSaveFile";
    // Changing one letter in place keeps the name at 12 bytes, so the stream stays well formed and
    // the class check alone can reject it.
    auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(it, bytes.end());
    *it = 'C';
    try {
        ReadHashTable(bytes);
        FAIL() << "read a table of a foreign class";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: hash table: expected class HashSaveFile, found CashSaveFile");
    }
}

TEST(HashTableFile, DictionaryIsNotATable) {
    try {
        // The fixture is a valid stream of another layout. The message is searched rather than
        // compared whole, because the class name of a generic type goes on with its type
        // arguments.
        ReadHashTable(ReadFixture("owned-plain.bin"));
        FAIL();
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("hash table: expected class HashSaveFile, found "
                                             "System.Collections.Generic.Dictionary`2"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine::nrbf
