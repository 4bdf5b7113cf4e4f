// SPDX-License-Identifier: MIT
#include "scanner/HashTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/NrbfFixtures.h"
#include "tests/support/NrbfHostileBytes.h"

namespace scanner {
namespace {

using engine::nrbf::BinaryArrayType;
using engine::nrbf::MemberType;
using engine::nrbf::NrbfError;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Writer;
using engine::nrbf::testing::Bytes;
using engine::nrbf::testing::ErrorOf;
using engine::nrbf::testing::ReadFixture;

// The table that MakeFixtures.cs serialises into hashes.bin.
HashTableData SampleTable() {
    // The four arrays run in parallel: index i in each belongs to label i. The repeated sm1-12 has
    // another label in between, so a repeat that is not adjacent is covered too.
    HashTableData t;
    t.labels = {"sm1-12", "sm1-12a", "sm1-12"};
    t.fullCardPHashes = {
        {1, 2, 3, 4, 5, 6, 7, 8}, std::vector<std::uint8_t>(8), {255, 254, 253, 252, 251, 250, 249, 248}};
    t.illustrationPHashes = {std::vector<std::uint8_t>(8, 9), std::vector<std::uint8_t>(8),
                             std::vector<std::uint8_t>(8)};
    t.illustrationDHashes = {
        {0xff, 0, 0xff, 0, 1, 2, 3, 4}, std::vector<std::uint8_t>(8), std::vector<std::uint8_t>(8)};
    return t;
}

TEST(HashTableFile, ReadsMonoTable) {
    EXPECT_EQ(ReadHashTable(ReadFixture("hashes.bin")), SampleTable());
}

// Compares whole files byte for byte, which a round trip cannot replace: a reader and writer
// sharing the same mistake would still agree with each other.
TEST(HashTableFile, WritesTheBytesMonoWrites) {
    EXPECT_EQ(WriteHashTable(SampleTable()), ReadFixture("hashes.bin"));
    EXPECT_EQ(WriteHashTable({}), ReadFixture("hashes-empty.bin"));
}

TEST(HashTableFile, RoundTripsRepeatedLabelsAndOddLengthHashes) {
    HashTableData t = SampleTable();
    t.labels.push_back("sm1-12");  // the same label twice in a row
    // One entry goes into each array to keep all four at the same length, which the writer insists
    // on. The new hashes are 3, 0 and 8 bytes long, so the length has to come from the file and
    // not be taken as 8.
    t.fullCardPHashes.push_back({1, 2, 3});
    t.illustrationPHashes.push_back({});
    t.illustrationDHashes.push_back(std::vector<std::uint8_t>(8, 0x80));
    EXPECT_EQ(ReadHashTable(WriteHashTable(t)), t);
}

TEST(HashTableFile, WriterRefusesArraysOfUnequalLength) {
    HashTableData t = SampleTable();
    t.illustrationDHashes.pop_back();
    // The counts in the message follow the order full card, illustration P, illustration D.
    EXPECT_EQ(ErrorOf([&] { WriteHashTable(t); }), "NRBF: hash arrays hold 3, 3 and 2 entries for 3 labels");
}

TEST(HashTableFile, RootOfAnotherClassIsAnError) {
    std::vector<std::uint8_t> bytes = ReadFixture("hashes.bin");
    const std::string name = "HashSaveFile";
    // Changing one letter keeps the name's length, so the stored length prefix still fits and the
    // file parses up to the class check, which is the error wanted here.
    auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(it, bytes.end());
    *it = 'C';
    EXPECT_EQ(ErrorOf([&] { ReadHashTable(bytes); }),
              "NRBF: hash table: expected class HashSaveFile, found CashSaveFile");
}

TEST(HashTableFile, DictionaryIsNotATable) {
    const std::string error = ErrorOf([] { ReadHashTable(ReadFixture("owned-plain.bin")); });
    // Searches for part of the message because the full name of a generic class goes on with its
    // type arguments.
    EXPECT_NE(
        error.find("hash table: expected class HashSaveFile, found System.Collections.Generic.Dictionary`2"),
        std::string::npos)
        << error;
}

TEST(HashTableFile, HostileBytesFailCleanly) {
    const auto read = [](const Bytes& b) { (void)ReadHashTable(b); };
    engine::nrbf::testing::ExpectEveryTruncationFails("hashes.bin", ReadFixture("hashes.bin"), read);
    engine::nrbf::testing::ReadEveryCorruptedByte(ReadFixture("hashes.bin"), read);
}

// Object 1 is the table, 3 the labels and 4 a jagged array whose one entry refers back to 4. The
// reader has to reject that entry for its type instead of following it round in a circle.
TEST(HashTableFile, HashArrayHoldingItselfIsAnError) {
    Writer w;
    w.Header(1);
    w.Library(2, kAppLibrary);
    w.Class(1,
            {"HashSaveFile",
             {{"labels", MemberType::StringArray()},
              {"fullCardPHashes", MemberType::SystemClass("System.Byte[][]")},
              {"illustrationPHashes", MemberType::SystemClass("System.Byte[][]")},
              {"illustrationDHashes", MemberType::SystemClass("System.Byte[][]")}}},
            2);
    w.Reference(3);
    // All three hash members share array 4. It has one entry, like the labels, so the lengths
    // agree and cannot be the reason for the error; fullCardPHashes is named because it comes
    // first.
    for (int i = 0; i < 3; ++i) w.Reference(4);
    w.ArrayOfStrings(3, 1);
    w.String(5, "a");
    w.Array(4, 1, MemberType::ArrayOf(PrimitiveType::Byte), BinaryArrayType::Jagged);
    w.Reference(4);
    w.End();
    EXPECT_EQ(ErrorOf([&] { (void)ReadHashTable(w.bytes()); }),
              "NRBF: hash table fullCardPHashes entry: expected an array of Byte");
}

// The table that tests/fixtures/nrbf/Checker.cs expects in written/hashes.bin.
HashTableData CheckerHashes() {
    // Covers both kinds of repeat: sm1-12 at positions 0 and 2, and sm2-1 side by side at 3 and 4.
    HashTableData t;
    t.labels = {"sm1-12", "sm1-12a", "sm1-12", "sm2-1", "sm2-1"};
    // The index goes into each hash so that swapped entries would be noticed. The last entry has
    // 0xf4 and 4 * 50 = 200, both still within a byte.
    for (std::uint8_t i = 0; i < 5; ++i) {
        t.fullCardPHashes.push_back({i, 1, 2, 3, 4, 5, 6, 7});
        t.illustrationPHashes.push_back(std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(0xf0 + i)));
        t.illustrationDHashes.push_back({0xff, 0, i, 0, 0, 0, 0, static_cast<std::uint8_t>(i * 50)});
    }
    return t;
}

TEST(HashTableFile, WrittenFileMatchesTheFileMonoChecked) {
    const Bytes bytes = WriteHashTable(CheckerHashes());
    // Reading the bytes back first separates a fault in the writer or reader from a mere
    // difference to the stored file.
    EXPECT_EQ(ReadHashTable(bytes), CheckerHashes());
    engine::nrbf::testing::ExpectWrittenFile("written/hashes.bin", bytes);
}

}  // namespace
}  // namespace scanner
