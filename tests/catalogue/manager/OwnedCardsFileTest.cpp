// SPDX-License-Identifier: MIT
#include "catalogue/manager/OwnedCardsFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/NrbfFixtures.h"
#include "tests/support/NrbfHostileBytes.h"

namespace catalogue {
namespace {

using engine::nrbf::MemberType;
using engine::nrbf::NrbfError;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Writer;
using engine::nrbf::testing::Bytes;
using engine::nrbf::testing::ErrorOf;
using engine::nrbf::testing::ReadFixture;

// A generic .NET class name carries its type arguments in brackets. The shortened arguments here
// are enough because the reader goes by the part before them, as the dictionary named with [[x]]
// further down also shows.
const std::string kListName = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib]]";

// What MakeFixtures.cs puts in its dictionaries: set i holds i % 4 numbers n * 7 + i.
OwnedCardsData SampleSets(int sets) {
    // Worked through: set3 holds 3, 10, 17, and set4 is empty again because 4 % 4 is 0. Every
    // fourth set therefore covers a set without cards.
    OwnedCardsData d;
    for (int i = 0; i < sets; ++i) {
        std::vector<std::int32_t> numbers;
        for (int n = 0; n < i % 4; ++n) numbers.push_back(n * 7 + i);
        d.emplace_back("set" + std::to_string(i), numbers);
    }
    return d;
}

// A fixture file and how many sample sets it holds. The count is all that is needed, since
// SampleSets rebuilds the expected content from it.
struct MonoFile {
    const char* file;
    int sets;
};

class OwnedCardsFixtures : public ::testing::TestWithParam<MonoFile> {};

// The data is a sequence of pairs, so the comparison covers the order of the sets as well as their
// numbers.
TEST_P(OwnedCardsFixtures, ReadsMonoDictionary) {
    EXPECT_EQ(ReadOwnedCards(ReadFixture(GetParam().file)), SampleSets(GetParam().sets));
}

// The empty and the forty-set dictionary run through the same comparison as the small ones, so
// neither a missing pairs array nor a longer one needs a test body of its own.
INSTANTIATE_TEST_SUITE_P(AllComparers, OwnedCardsFixtures,
                         ::testing::Values(MonoFile{"owned-plain.bin", 5},
                                           MonoFile{"owned-plain-empty.bin", 0},
                                           MonoFile{"owned-plain-40.bin", 40},
                                           MonoFile{"owned-generic.bin", 5},
                                           MonoFile{"owned-leftover.bin", 1}));

// Stricter than a round trip: reader and writer could agree with each other and still differ from
// Mono. The generic and leftover fixtures are absent because they are checked for reading only.
TEST(OwnedCardsFile, WritesTheBytesMonoWritesWithTheDefaultComparer) {
    for (const MonoFile& f : {MonoFile{"owned-plain.bin", 5}, MonoFile{"owned-plain-empty.bin", 0},
                              MonoFile{"owned-plain-40.bin", 40}})
        EXPECT_EQ(WriteOwnedCards(SampleSets(f.sets)), ReadFixture(f.file)) << f.file;
}

// The member name is searched for as raw text in the stream, and reaching the end means it is not
// there. The reader must therefore take a missing pairs member as no sets rather than as an error.
TEST(OwnedCardsFile, EmptyDictionaryHasNoPairsMember) {
    const std::vector<std::uint8_t> bytes = WriteOwnedCards({});
    const std::string pairs = "KeyValuePairs";
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), pairs.begin(), pairs.end()), bytes.end());
    EXPECT_TRUE(ReadOwnedCards(bytes).empty());
}

// Covers the largest Int32, a negative number, an empty set id, an id with non-ASCII bytes, and
// sets without cards, which must survive instead of being dropped.
TEST(OwnedCardsFile, RoundTripsLargeAndNegativeNumbers) {
    OwnedCardsData d = {{"sm1", {12, -1, 2147483647}}, {"", {}}, {"\xc3\xa9t\xc3\xa9", {0}}, {"x", {}}};
    EXPECT_EQ(ReadOwnedCards(WriteOwnedCards(d)), d);
}

TEST(OwnedCardsFile, TakesOnlyTheUsedItems) {
    // A list that grew by adding holds spare capacity behind _size.
    std::vector<std::uint8_t> bytes = WriteOwnedCards({{"a", {5, 6, 7}}});
    // _size of the only list: the first Int32 after its "_version" member name and types.
    const std::string version = "_version";
    auto it = std::search(bytes.begin(), bytes.end(), version.begin(), version.end());
    ASSERT_NE(it, bytes.end());
    // member types (3 bytes), their primitive codes (3 bytes), then the reference (5 bytes) and _size.
    auto size = it + static_cast<long>(version.size()) + 6 + 5;
    // Confirms that the offset landed on the size before it is changed. Int32 values are stored
    // low byte first, so changing this one byte is enough for small sizes.
    ASSERT_EQ(*size, 3);
    *size = 2;
    // The array still holds 5, 6, 7, so a size of 2 must hide the 7. A size of 4 goes beyond the
    // array and has to be refused instead of read.
    EXPECT_EQ(ReadOwnedCards(bytes), (OwnedCardsData{{"a", {5, 6}}}));
    *size = 4;
    EXPECT_EQ(ErrorOf([&] { ReadOwnedCards(bytes); }),
              "NRBF: owned cards of set a: size 4 does not fit 3 items");
}

// The file is a readable stream of another class, so the error must come from the check of the
// root's class and name both classes.
TEST(OwnedCardsFile, ForeignRootIsAnError) {
    EXPECT_EQ(ErrorOf([&] { ReadOwnedCards(ReadFixture("hashes.bin")); }),
              "NRBF: owned cards dictionary: expected class System.Collections.Generic.Dictionary`2, found "
              "HashSaveFile");
}

// Even the first record needs its type byte, hence one byte missing at offset 0.
TEST(OwnedCardsFile, EmptyFileIsAnError) {
    EXPECT_EQ(ErrorOf([&] { ReadOwnedCards({}); }),
              "NRBF: stream ends early: 1 bytes needed at offset 0, 0 left");
}

// Any encoding the format allows reads, not only the one the .NET serialiser picks.
TEST(OwnedCardsFile, NamingOneSetTwiceIsAnError) {
    // Members in another order, no comparer, a list defined after the dictionary, and the second pair
    // referring back to the first one's key.
    Writer w;
    w.Header(1);
    // The values have to follow in exactly the order these members are declared: the pairs array,
    // then HashSize, Version and Comparer. The reader must therefore find members by name and not
    // by position.
    w.SystemClass(1, {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib]]",
                      {{"KeyValuePairs", MemberType::ObjectArray()},
                       {"HashSize", MemberType::Of(PrimitiveType::Int32)},
                       {"Version", MemberType::Of(PrimitiveType::Int32)},
                       {"Comparer", MemberType::Object()}}});
    // Two elements follow: the pair with id 3, written out with its layout, and the pair with id
    // 7, which borrows that layout.
    w.ArrayOfObjects(2, 2);
    // With value declared before key, the whole list of the first pair comes before its key text.
    w.SystemClass(3, {kPairName, {{"value", MemberType::Object()}, {"key", MemberType::String()}}});
    w.SystemClass(4, {kListName,
                      {{"_size", MemberType::Of(PrimitiveType::Int32)},
                       {"_items", MemberType::ArrayOf(PrimitiveType::Int32)},
                       {"_version", MemberType::Of(PrimitiveType::Int32)}}});
    // The size is 2 while the array has four items, so the two zeros are spare capacity.
    w.Int32(2);
    const std::int32_t items[] = {9, 8, 0, 0};
    w.ArrayOfInt32(5, items);
    // This 6 is the list's _version value. The same number on the next line is the id of the key
    // string.
    w.Int32(6);
    w.String(6, "sm1");
    w.ClassWithId(7, 3);
    w.Reference(8);  // a list defined after the dictionary
    w.Reference(6);  // the same key text once more
    w.Int32(3);      // HashSize
    w.Int32(2);      // Version
    w.Null();        // no comparer object at all
    // Resolves the forward reference to 8 using the layout of list 4: size 0, the shared item
    // array 5, version 0.
    w.ClassWithId(8, 4);
    w.Int32(0);
    w.Reference(5);
    w.Int32(0);
    w.End();
    // The second key is only a reference to the first, so finding the duplicate requires the
    // reference to be resolved to its text.
    EXPECT_EQ(ErrorOf([&] { ReadOwnedCards(w.bytes()); }), "NRBF: owned cards: set sm1 appears twice");
}

TEST(OwnedCardsFile, InlineObjectsReadAsTheirValues) {
    // Pairs in an object array, lists and item arrays written where first met, metadata reused, the
    // comparer last, two lists over one item array.
    Writer w;
    w.Header(1);
    w.SystemClass(1, {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib]]",
                      {{"Version", MemberType::Of(PrimitiveType::Int32)},
                       {"Comparer", MemberType::Object()},
                       {"HashSize", MemberType::Of(PrimitiveType::Int32)},
                       {"KeyValuePairs", MemberType::ObjectArray()}}});
    w.Int32(2);
    // The comparer has not been written yet. Object 9 follows after the whole dictionary, so this
    // reference must be allowed to point forward.
    w.Reference(9);
    w.Int32(3);
    w.ArrayOfObjects(2, 2);
    w.SystemClass(3, {kPairName, {{"key", MemberType::String()}, {"value", MemberType::Object()}}});
    w.String(4, "sm1");
    w.SystemClass(5, {kListName,
                      {{"_items", MemberType::ArrayOf(PrimitiveType::Int32)},
                       {"_size", MemberType::Of(PrimitiveType::Int32)},
                       {"_version", MemberType::Of(PrimitiveType::Int32)}}});
    // Both lists use this array with different sizes: 2 gives 9, 8 for sm1, and 1 gives only 9 for
    // sm2.
    const std::int32_t items[] = {9, 8, 0, 0};
    w.ArrayOfInt32(6, items);
    w.Int32(2);
    w.Int32(7);
    w.ClassWithId(7, 3);
    w.String(8, "sm2");
    // The second list borrows the layout of list 5, so its values come in the order _items, _size,
    // _version.
    w.ClassWithId(10, 5);
    w.Reference(6);  // both lists over one item array
    w.Int32(1);
    w.Int32(0);
    // Closes the reference to 9 made near the start. The class has no members, and the result does
    // not depend on it.
    w.SystemClass(9, {"System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib]]", {}});
    w.End();
    EXPECT_EQ(ReadOwnedCards(w.bytes()), (OwnedCardsData{{"sm1", {9, 8}}, {"sm2", {9}}}));
}

// What was read is discarded, since only the way of failing matters here. A shortened stream has
// to be an error, while a changed byte can still leave a readable file, for instance with another
// card number, so the two cases use different helpers.
TEST(OwnedCardsFile, HostileBytesFailCleanly) {
    const auto read = [](const Bytes& b) { (void)ReadOwnedCards(b); };
    for (const char* file : {"owned-plain.bin", "owned-generic.bin", "owned-plain-empty.bin"}) {
        engine::nrbf::testing::ExpectEveryTruncationFails(file, ReadFixture(file), read);
        engine::nrbf::testing::ReadEveryCorruptedByte(ReadFixture(file), read);
    }
}

TEST(OwnedCardsFile, DictionaryHoldingItselfAsAListIsAnError) {
    Writer w;
    w.Header(1);
    w.SystemClass(
        1, {"System.Collections.Generic.Dictionary`2[[x]]", {{"KeyValuePairs", MemberType::ObjectArray()}}});
    w.Reference(2);
    w.ArrayOfObjects(2, 1);
    // Nothing refers to this pair, so its negative id only has to differ from the others.
    w.SystemClass(-3, {"System.Collections.Generic.KeyValuePair`2[[x]]",
                       {{"key", MemberType::String()}, {"value", MemberType::Object()}}});
    w.String(4, "sm1");
    // The pair's list points back to object 1, the dictionary itself. The class check has to stop
    // here with an error that names the set, before anything is read from it as a list.
    w.Reference(1);
    w.End();
    EXPECT_EQ(ErrorOf([&] { (void)ReadOwnedCards(w.bytes()); }),
              "NRBF: owned cards of set sm1: expected class System.Collections.Generic.List`1, found "
              "System.Collections.Generic.Dictionary`2[[x]]");
}

// The sets that tests/fixtures/nrbf/Checker.cs expects in written/owned.bin.
OwnedCardsData CheckerOwned() {
    // Three hundred numbers, from 0 to 897, so the count no longer fits in one byte.
    std::vector<std::int32_t> big;
    for (int i = 0; i < 300; ++i) big.push_back(i * 3);
    return {{"sm1", {12, 5, 7}}, {"sm2", {}},  {"xy", {1}},  {"\xc3\xa9t\xc3\xa9", {2147483647, -5}},
            {"sm3", {}},         {"big", big}, {"sm4", {4}}, {"sm5", {}}};
}

// The data is first read back, then its bytes are compared with the stored file. A change to
// CheckerOwned or to the writer's output therefore also affects that file and what its checker
// expects.
TEST(OwnedCardsFile, WrittenFilesMatchTheFilesMonoChecked) {
    const Bytes bytes = WriteOwnedCards(CheckerOwned());
    EXPECT_EQ(ReadOwnedCards(bytes), CheckerOwned());
    engine::nrbf::testing::ExpectWrittenFile("written/owned.bin", bytes);
    const Bytes empty = WriteOwnedCards({});
    EXPECT_TRUE(ReadOwnedCards(empty).empty());
    engine::nrbf::testing::ExpectWrittenFile("written/owned-empty.bin", empty);
}

}  // namespace
}  // namespace catalogue
