// SPDX-License-Identifier: MIT
#include "engine/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "Describe.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/NrbfFixtures.h"

namespace engine::nrbf {
namespace {

using testing::Describe;
using testing::ReadFixture;

// A member of the Everything object and the text Describe must give for it, with the type after
// the colon.
struct MemberCase {
    const char* member;
    const char* described;
};

// Every primitive type, strings, and each array form the serialiser writes, as mono wrote them.
class EverythingMembers : public ::testing::TestWithParam<MemberCase> {
  protected:
    // The fixture is read once for all the cases. GoogleTest makes a new fixture object per case,
    // so what they share has to be static.
    static void SetUpTestSuite() {
        bytes_ = new std::vector<std::uint8_t>(ReadFixture("everything.bin"));
        stream_ = new Stream(ReadStream(*bytes_));
    }
    static void TearDownTestSuite() {
        // The stream goes before the bytes it was read from, in the reverse order of their
        // creation.
        delete stream_;
        delete bytes_;
    }
    static std::vector<std::uint8_t>* bytes_;
    static Stream* stream_;
};
// Static members need this definition outside the class. They stay null until SetUpTestSuite has
// run.
std::vector<std::uint8_t>* EverythingMembers::bytes_ = nullptr;
Stream* EverythingMembers::stream_ = nullptr;

TEST_P(EverythingMembers, ReadsAsMonoWroteIt) {
    const ClassObject& root = stream_->root.AsObject();
    EXPECT_EQ(root.className(), "Everything");
    EXPECT_EQ(root.libraryName(), "MakeFixtures, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The type in the text matters as much as the value: 200:Byte would not pass for 200:Int32.
    EXPECT_EQ(Describe(root.Member(GetParam().member)), GetParam().described);
}

// Some members need more than their text: the shapes of grid and offsetArray, the length of
// manyNulls and the class name of list have tests of their own below.
INSTANTIATE_TEST_SUITE_P(
    Fixture, EverythingMembers,
    ::testing::Values(
        MemberCase{"flag", "true:Boolean"}, MemberCase{"u8", "200:Byte"}, MemberCase{"s8", "-100:SByte"},
        MemberCase{"letter", "U+e9:Char"}, MemberCase{"wide", "U+20ac:Char"},
        MemberCase{"money", "12.345m:Decimal"}, MemberCase{"d", "-2.5:Double"},
        MemberCase{"f", "0.25:Single"}, MemberCase{"s16", "-30000:Int16"}, MemberCase{"u16", "60000:UInt16"},
        MemberCase{"s32", "-2000000000:Int32"}, MemberCase{"u32", "4000000000:UInt32"},
        MemberCase{"s64", "-9000000000000000000:Int64"}, MemberCase{"u64", "18000000000000000000:UInt64"},
        MemberCase{"span", "900000000:TimeSpan"},
        // Ticks of 2020-01-02 03:04:05 with the UTC kind in the top bits.
        MemberCase{"when", "5248821328877387904:DateTime"},
        MemberCase{"text", "\"h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac\""}, MemberCase{"nothing", "null"},
        MemberCase{"ints", "[1:Int32, -2:Int32, 3:Int32]"},
        MemberCase{"doubles", "[1.5:Double, -0.5:Double]"},
        MemberCase{"chars", "[U+61:Char, U+e9:Char, U+20ac:Char]"},
        MemberCase{"bools", "[true:Boolean, false:Boolean]"},
        MemberCase{"strings", "[\"x\", null, \"x\", \"y\"]"},
        MemberCase{"jagged", "[[1:Int32, 2:Int32], null, []]"},
        MemberCase{"grid", "[1:Int32, 2:Int32, 3:Int32, 4:Int32, 5:Int32, 6:Int32]"},
        MemberCase{"mixed", "[7:Int32, \"seven\", null, 7.5:Double, Pair{a=1:Int32, b=\"one\"}]"},
        MemberCase{"fewNulls", "[null, null, null, null, null, null, null, null, null, null]"},
        MemberCase{"inlineStruct", "Pair{a=2:Int32, b=\"two\"}"},
        MemberCase{"structs", "[Pair{a=3:Int32, b=\"three\"}, Pair{a=4:Int32, b=\"four\"}]"},
        MemberCase{"offsetArray", "[0:Int32, 0:Int32]"}));

// Covers what Describe leaves out, as it prints these arrays as flat lists.
TEST(Reader, ArrayShapesKeepTheirDimensions) {
    const Stream s = ReadStream(ReadFixture("everything.bin"));
    const ClassObject& root = s.root.AsObject();
    const ArrayObject& grid = root.Member("grid").AsArray();
    EXPECT_EQ(grid.arrayType, BinaryArrayType::Rectangular);
    // The lengths are kept per dimension, 2 and 3, while the six elements lie in one sequence.
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    const ArrayObject& offset = root.Member("offsetArray").AsArray();
    // This array counts from 5 in its own language, though its two elements are still stored from
    // position 0.
    EXPECT_EQ(offset.lowerBounds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(root.Member("jagged").AsArray().arrayType, BinaryArrayType::Jagged);
    const ArrayObject& many = root.Member("manyNulls").AsArray();
    // 300 is more than a one-byte count can hold, so this run of nulls needs the longer form of
    // the record. The size is asserted first, as the loop would pass on an empty array.
    ASSERT_EQ(many.size(), 300u);
    for (const Value& v : many.elements) EXPECT_TRUE(v.IsNull());
}

TEST(Reader, RepeatedStringsAreOneObject) {
    const Stream s = ReadStream(ReadFixture("everything.bin"));
    const ArrayObject& strings = s.root.AsObject().Member("strings").AsArray();
    // Equal text would not show this: the second "x" is a reference to the first, so both carry
    // one object id. "y" is a string of its own.
    EXPECT_EQ(strings.elements[0].ObjectId(), strings.elements[2].ObjectId());
    EXPECT_NE(strings.elements[0].ObjectId(), strings.elements[3].ObjectId());
}

TEST(Reader, SystemClassesNameTheirTypeArguments) {
    const Stream s = ReadStream(ReadFixture("everything.bin"));
    const ClassObject& list = s.root.AsObject().Member("list").AsObject();
    EXPECT_EQ(list.className(),
              "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    // A system class belongs to no library in the stream, so the flag is set and the library name
    // is empty, not missing with an error.
    EXPECT_TRUE(list.metadata->systemClass);
    EXPECT_EQ(list.libraryName(), "");
    // The two nulls are spare capacity: _items is longer than the two strings in the list, so code
    // that reads lists has to go by _size.
    EXPECT_EQ(Describe(list.Member("_items")), "[\"p\", \"q\", null, null]");
}

TEST(Reader, ResolvesReferencesBackAndForthIntoOneGraph) {
    const Stream s = ReadStream(ReadFixture("cycle.bin"));
    const ClassObject& a = s.root.AsObject();
    const ClassObject& b = a.Member("next").AsObject();
    // Addresses are compared, not content: a reference must lead to the very object, as a copy
    // would break the cycle.
    EXPECT_EQ(&b.Member("next").AsObject(), &a);
    EXPECT_EQ(&b.Member("self").AsObject(), &b);
    EXPECT_EQ(b.metadata, a.metadata);  // the second Node reuses the first one's metadata
    // The first Node is marked as met before its members print, so the second one's next comes out
    // as ^Node. The boxed string "a" is printed in full because strings are not marked.
    EXPECT_EQ(Describe(s.root),
              "Node{name=\"a\", next=Node{name=\"b\", next=^Node, self=^Node, boxed=\"a\"}, "
              "self=null, boxed=5:Int32}");
}

TEST(Reader, ReadsClassesWithoutMemberTypes) {
    const Stream s = ReadStream(ReadFixture("untyped.bin"));
    const ClassObject& a = s.root.AsObject();
    // Without member types in the class record the reader cannot know ahead what a value is, so
    // each one must come as a record that tells its own type.
    EXPECT_FALSE(a.metadata->hasMemberTypes);
    const ClassObject& pair = a.Member("next").AsObject().Member("boxed").AsObject();
    EXPECT_TRUE(pair.metadata->systemClass);
    EXPECT_FALSE(pair.metadata->hasMemberTypes);
    // The number arrives as a boxed primitive, which is how Int32 is still known here.
    EXPECT_EQ(Describe(pair.Member("key")) + " " + Describe(pair.Member("value")), "\"k\" 5:Int32");
}

TEST(Reader, ReadsStreamsOneAfterAnotherAndIgnoresTheRest) {
    const std::vector<std::uint8_t> bytes = ReadFixture("multi.bin");
    const std::vector<Stream> streams = ReadStreams(bytes, 3);
    EXPECT_EQ(Describe(streams[0].root), "\"first\"");
    // A number cannot be a root by itself; it is written as a System.Int32 object with one member.
    EXPECT_EQ(Describe(streams[1].root), "System.Int32{m_value=2:Int32}");
    EXPECT_EQ(Describe(streams[2].root), "[\"third\"]");
    std::size_t offset = 0;
    // The offset is both input and output: it starts at 0 and is moved past the end record. Header
    // 17, string record 6 + 5, end 1 make 29, where the next stream starts.
    ReadStream(bytes, offset);
    EXPECT_EQ(offset, 29u);
    try {
        // The three streams end at 121. Asking for a fourth makes the reader look at the trailing
        // bytes, which it ignores as long as they are not asked for.
        ReadStreams(bytes, 4);
        FAIL() << "read the trailing bytes as a stream";
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: stream does not start with a header record at offset 121");
    }
}

TEST(Reader, OffsetPastTheEndIsAnError) {
    const std::vector<std::uint8_t> bytes = ReadFixture("multi.bin");
    // The file has 125 bytes, so this is 126. It has to be refused before the bytes left are
    // worked out, as 125 - 126 would wrap round in an unsigned type.
    std::size_t offset = bytes.size() + 1;
    try {
        ReadStream(bytes, offset);
        FAIL();
    } catch (const NrbfError& e) {
        EXPECT_STREQ(e.what(), "NRBF: stream offset 126 is past the end");
    }
}

TEST(Reader, ForwardReferenceAndLibraryInsideAnArray) {
    // An object array whose first element refers to a string defined by the second, and whose third is a
    // class of a library declared right before it.
    Writer w;
    w.Header(1);
    w.ArrayOfObjects(1, 4);
    // Object 2 does not exist yet at this point, so the element has to be filled in later, once
    // the string is known.
    w.Reference(2);
    w.String(2, "later");
    // A library record takes no element. Five records follow the array's own here, and four of
    // them fill its four places.
    w.Library(3, "Lib");
    w.Class(4, {"C", {{"n", MemberType::Of(PrimitiveType::Int16)}}}, 3);
    // The Int16 is stored lowest byte first: 0xfffe, which is -2.
    w.Byte(0xfe);
    w.Byte(0xff);
    w.Nulls(1);
    w.End();
    const Stream s = ReadStream(w.bytes());
    EXPECT_EQ(Describe(s.root), "[\"later\", \"later\", C{n=-2:Int16}, null]");
    EXPECT_EQ(s.root.AsArray().elements[2].AsObject().libraryName(), "Lib");
}

TEST(Reader, NullRunsFillTheirElements) {
    // 255 is the largest run that a one-byte count can hold and 256 the first that needs four
    // bytes; 2 and 1000 lie well to either side.
    for (const std::int32_t run : {2, 255, 256, 1000}) {
        Writer w;
        w.Header(1);
        // One more element than the run, so a run read too short or too long would leave "end" in
        // the wrong place or fail.
        w.ArrayOfStrings(1, run + 1);
        w.Nulls(run);
        w.String(2, "end");
        w.End();
        const Stream s = ReadStream(w.bytes());
        const ArrayObject& a = s.root.AsArray();
        ASSERT_EQ(a.size(), static_cast<std::size_t>(run + 1)) << run;
        EXPECT_TRUE(a.elements[static_cast<std::size_t>(run) - 1].IsNull());
        EXPECT_EQ(a.elements.back().AsString(), "end");
    }
}

TEST(Reader, MemberPrimitiveTypedInAnObjectArray) {
    const Stream s = ReadStream(ReadFixture("everything.bin"));
    // The array is of type object, so the number's type comes from the element's record and not
    // from the array.
    const Value& boxed = s.root.AsObject().Member("mixed").AsArray().elements[0];
    EXPECT_EQ(boxed.AsPrimitive().type, PrimitiveType::Int32);
    EXPECT_EQ(boxed.AsInt32(), 7);
}

TEST(Reader, TypedAccessorsNameWhatWasExpected) {
    const Stream s = ReadStream(ReadFixture("everything.bin"));
    const ClassObject& root = s.root.AsObject();
    struct Case {
        std::function<void()> access;
        const char* message;
    };
    const Case cases[] = {
        {[&] { root.Member("text").AsArray("text"); }, "NRBF: text: expected an array, found a string"},
        {[&] { root.Member("u32").AsInt32("u32"); }, "NRBF: u32: expected Int32, found UInt32"},
        {[&] { root.Member("nothing").AsString("nothing"); }, "NRBF: nothing: expected a string, found null"},
        {[&] { root.Member("missing"); }, "NRBF: class Everything has no member missing"},
        {[&] { root.Member("ints").AsArray().Bytes("ints"); }, "NRBF: ints: expected an array of Byte"},
    };
    for (const Case& c : cases) {
        try {
            c.access();
            // ADD_FAILURE notes the failure and goes on, where FAIL would leave the test and skip
            // the remaining cases.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const NrbfError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
