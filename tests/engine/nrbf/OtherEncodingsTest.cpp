// SPDX-License-Identifier: MIT
// The layouts read from any encoding the format allows, not only the one the .NET serialiser picks.
#include <gtest/gtest.h>

#include "engine/nrbf/AssetManifestFile.h"
#include "engine/nrbf/NrbfTypes.h"
#include "engine/nrbf/OwnedCardsFile.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

const std::string kListName = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib]]";

TEST(OtherEncodings, OwnedCardsNamingOneSetTwiceIsAnError) {
    // Members in another order, no comparer, a list defined after the dictionary, and the second pair
    // referring back to the first one's key.
    Writer w;
    w.Header(1);
    w.SystemClass(1, {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib]]",
                      {{"KeyValuePairs", MemberType::ObjectArray()},
                       {"HashSize", MemberType::Of(PrimitiveType::Int32)},
                       {"Version", MemberType::Of(PrimitiveType::Int32)},
                       {"Comparer", MemberType::Object()}}});
    w.ArrayOfObjects(2, 2);
    w.SystemClass(3, {kPairName, {{"value", MemberType::Object()}, {"key", MemberType::String()}}});
    w.SystemClass(4, {kListName,
                      {{"_size", MemberType::Of(PrimitiveType::Int32)},
                       {"_items", MemberType::ArrayOf(PrimitiveType::Int32)},
                       {"_version", MemberType::Of(PrimitiveType::Int32)}}});
    w.Int32(2);
    const std::int32_t items[] = {9, 8, 0, 0};
    w.ArrayOfInt32(5, items);
    w.Int32(6);
    w.String(6, "sm1");
    w.ClassWithId(7, 3);
    w.Reference(8);  // a list defined after the dictionary
    w.Reference(6);  // the same key text once more
    w.Int32(3);      // HashSize
    w.Int32(2);      // Version
    w.Null();        // no comparer object at all
    w.ClassWithId(8, 4);
    w.Int32(0);
    w.Reference(5);
    w.Int32(0);
    w.End();
    try {
        ReadOwnedCards(w.bytes());
        FAIL() << "accepted a set twice";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: owned cards: set sm1 appears twice");
    }
}

TEST(OtherEncodings, OwnedCardsWithInlineObjectsReadAsTheirValues) {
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
    w.Reference(9);
    w.Int32(3);
    w.ArrayOfObjects(2, 2);
    w.SystemClass(3, {kPairName, {{"key", MemberType::String()}, {"value", MemberType::Object()}}});
    w.String(4, "sm1");
    w.SystemClass(5, {kListName,
                      {{"_items", MemberType::ArrayOf(PrimitiveType::Int32)},
                       {"_size", MemberType::Of(PrimitiveType::Int32)},
                       {"_version", MemberType::Of(PrimitiveType::Int32)}}});
    const std::int32_t items[] = {9, 8, 0, 0};
    w.ArrayOfInt32(6, items);
    w.Int32(2);
    w.Int32(7);
    w.ClassWithId(7, 3);
    w.String(8, "sm2");
    w.ClassWithId(10, 5);
    w.Reference(6);  // both lists over one item array
    w.Int32(1);
    w.Int32(0);
    w.SystemClass(9, {"System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib]]", {}});
    w.End();
    EXPECT_EQ(ReadOwnedCards(w.bytes()), (OwnedCardsData{{"sm1", {9, 8}}, {"sm2", {9}}}));
}

TEST(OtherEncodings, ManifestWithInlineEntriesAndSharedTexts) {
    Writer w;
    for (const char* text : {"1", "2", "3"}) {
        w.Header(1);
        w.String(1, text);
        w.End();
    }
    w.Header(1);
    w.Library(2, "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    w.ArrayOfObjects(1, 3);
    const auto text = MemberType::String();
    const auto u32 = MemberType::Of(PrimitiveType::UInt32);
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
    w.ClassWithId(6, 3);
    w.Reference(4);
    w.Reference(5);
    w.Reference(20);
    w.UInt32(0);
    w.Reference(20);
    w.String(7, "_astc");
    w.UInt32(1);
    w.String(20, "0123456789abcdef0123456789abcdef");
    w.End();
    const AssetManifestData m = ReadAssetManifest(w.bytes());
    EXPECT_EQ(m.buildVersion + m.creationDate + m.appVersion, "123");
    ASSERT_EQ(m.assetList.size(), 2u);
    EXPECT_EQ(m.assetList[0],
              (ManifestEntryData{"", "android/", "hashes", 7, "0123456789abcdef0123456789abcdef", "", 8}));
    EXPECT_EQ(m.assetList[1], (ManifestEntryData{"0123456789abcdef0123456789abcdef", "android/", "hashes", 0,
                                                 "0123456789abcdef0123456789abcdef", "_astc", 1}));
}

}  // namespace
}  // namespace engine::nrbf
