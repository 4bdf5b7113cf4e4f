// SPDX-License-Identifier: MIT
#include "engine/nrbf/OwnedCardsFile.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf {
namespace {

using testing::ReadFixture;

// What MakeFixtures.cs puts in its dictionaries: set i holds i % 4 numbers n * 7 + i.
OwnedCardsData SampleSets(int sets) {
    OwnedCardsData d;
    for (int i = 0; i < sets; ++i) {
        std::vector<std::int32_t> numbers;
        // Set 3 gets 3, 10 and 17, set 6 gets 6 and 13, and sets 0 and 4 stay empty, so lists of
        // zero to three numbers occur.
        for (int n = 0; n < i % 4; ++n) numbers.push_back(n * 7 + i);
        // Sets go in by rising index and the comparison respects order, so the reader has to keep
        // the order of the file.
        d.emplace_back("set" + std::to_string(i), numbers);
    }
    return d;
}

// A fixture and the number of sets in it; SampleSets turns that number into the expected content.
struct MonoFile {
    const char* file;
    int sets;
};

class OwnedCardsFixtures : public ::testing::TestWithParam<MonoFile> {};

TEST_P(OwnedCardsFixtures, ReadsMonoDictionary) {
    EXPECT_EQ(ReadOwnedCards(ReadFixture(GetParam().file)), SampleSets(GetParam().sets));
}

// owned-plain.bin and owned-generic.bin must read as the same five sets. owned-leftover.bin holds
// set0 alone, whose list is empty.
INSTANTIATE_TEST_SUITE_P(AllComparers, OwnedCardsFixtures,
                         ::testing::Values(MonoFile{"owned-plain.bin", 5},
                                           MonoFile{"owned-plain-empty.bin", 0},
                                           MonoFile{"owned-plain-40.bin", 40},
                                           MonoFile{"owned-generic.bin", 5},
                                           MonoFile{"owned-leftover.bin", 1}));

TEST(OwnedCardsFile, WritesTheBytesMonoWritesWithTheDefaultComparer) {
    // Just the three plain fixtures are compared with written bytes; the other two are checked for
    // reading alone.
    for (const MonoFile& f : {MonoFile{"owned-plain.bin", 5}, MonoFile{"owned-plain-empty.bin", 0},
                              MonoFile{"owned-plain-40.bin", 40}})
        EXPECT_EQ(WriteOwnedCards(SampleSets(f.sets)), ReadFixture(f.file)) << f.file;
}

TEST(OwnedCardsFile, EmptyDictionaryHasNoPairsMember) {
    const std::vector<std::uint8_t> bytes = WriteOwnedCards({});
    const std::string pairs = "KeyValuePairs";
    // The member is left out altogether rather than written as null or as an empty array, so the
    // reader must take its absence to mean no pairs.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), pairs.begin(), pairs.end()), bytes.end());
    EXPECT_TRUE(ReadOwnedCards(bytes).empty());
}

TEST(OwnedCardsFile, RoundTripsLargeAndNegativeNumbers) {
    // Covers the largest Int32, a negative number, an empty key, empty lists, and a key of three
    // characters that takes five bytes in UTF-8.
    OwnedCardsData d = {{"sm1", {12, -1, 2147483647}}, {"", {}}, {"\xc3\xa9t\xc3\xa9", {0}}, {"x", {}}};
    EXPECT_EQ(ReadOwnedCards(WriteOwnedCards(d)), d);
}

TEST(OwnedCardsFile, TakesOnlyTheUsedItems) {
    // A list that grew by adding holds spare capacity behind _size.
    std::vector<std::uint8_t> bytes = WriteOwnedCards({{"a", {5, 6, 7}}});
    // _size of the only list: the first Int32 after its "_version" member name and types.
    const std::string version = "_version";
    // The dictionary's own Version member does not match, as the text searched for starts with an
    // underscore and a small v.
    auto it = std::search(bytes.begin(), bytes.end(), version.begin(), version.end());
    ASSERT_NE(it, bytes.end());
    // member types (3 bytes), their primitive codes (3 bytes), then the reference (5 bytes) and _size.
    auto size = it + static_cast<long>(version.size()) + 6 + 5;
    // Confirms that the offset arithmetic landed on _size before the byte is changed. Int32 is
    // stored lowest byte first, so for small sizes changing this one byte changes the number.
    ASSERT_EQ(*size, 3);
    *size = 2;
    // The item array still holds 5, 6 and 7; the 7 is dropped because _size, not the array's
    // length, decides how many count.
    EXPECT_EQ(ReadOwnedCards(bytes), (OwnedCardsData{{"a", {5, 6}}}));
    *size = 4;
    // A size above the array's length must be an error and not be cut down to three.
    try {
        ReadOwnedCards(bytes);
        FAIL() << "read past the list's items";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: owned cards of set a: size 4 does not fit 3 items");
    }
}

TEST(OwnedCardsFile, ForeignRootIsAnError) {
    try {
        // The stream itself is valid, so the error comes from the class check on its root.
        ReadOwnedCards(ReadFixture("hashes.bin"));
        FAIL();
    } catch (const NrbfError& e) {
        EXPECT_STREQ(
            e.what(),
            "NRBF: owned cards dictionary: expected class System.Collections.Generic.Dictionary`2, found "
            "HashSaveFile");
    }
}

TEST(OwnedCardsFile, EmptyFileIsAnError) {
    try {
        ReadOwnedCards({});
        FAIL();
    } catch (const NrbfError& e) {
        // The reader asks for the header's type byte first, so empty input fails there and does
        // not pass for an empty dictionary.
        EXPECT_STREQ(e.what(), "NRBF: stream ends early: 1 bytes needed at offset 0, 0 left");
    }
}

}  // namespace
}  // namespace engine::nrbf
