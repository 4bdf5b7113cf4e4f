// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/NrbfFixtures.h"
#include "tests/support/NrbfHostileBytes.h"

namespace engine::nrbf {
namespace {

using testing::Bytes;
using testing::ErrorOf;
using testing::ReadFixture;

// Gives the message of the error, or the text "no error" when the stream reads, so that success
// and failure can be compared in the same way.
std::string ReadError(const Bytes& bytes, const ReaderLimits& limits = {}) {
    return ErrorOf([&] { ReadStream(bytes, limits); });
}

// Pairs a fixture with the call that reads it in full, as multi.bin needs three streams where the
// others hold one.
struct FixtureReader {
    const char* file;
    std::function<void(const Bytes&)> read;
};

const FixtureReader kFixtureReaders[] = {
    {"everything.bin", [](const Bytes& b) { ReadStream(b); }},
    {"cycle.bin", [](const Bytes& b) { ReadStream(b); }},
    {"untyped.bin", [](const Bytes& b) { ReadStream(b); }},
    {"multi.bin", [](const Bytes& b) { ReadStreams(b, 3); }},
};

TEST(HostileInput, EveryTruncationIsAnError) {
    for (const FixtureReader& f : kFixtureReaders) {
        Bytes bytes = ReadFixture(f.file);
        // The three streams end at 121 and the file has 125 bytes. A cut within the last four
        // would leave all three streams whole and readable, so it would not be an error.
        if (std::string(f.file) == "multi.bin") bytes.resize(121);  // without the trailing bytes
        testing::ExpectEveryTruncationFails(f.file, bytes, f.read);
    }
}

// No error is demanded here, because a changed byte can leave a valid stream, for instance with
// another letter in a text.
TEST(HostileInput, EveryCorruptedByteReadsOrFailsCleanly) {
    for (const FixtureReader& f : kFixtureReaders)
        testing::ReadEveryCorruptedByte(ReadFixture(f.file), f.read);
}

// A case writes its bytes through the Writer and gives the whole message, offset included, so a
// check that moves to another place in the reader changes the expected text.
struct HostileCase {
    const char* name;
    std::function<void(Writer&)> write;
    const char* error;
};

// Offsets count from the start of the stream. The header is a type byte and four Int32, 17 bytes,
// so the first record starts at 17, its object id at 18, and what follows the id at 22.
const HostileCase kHostileCases[] = {
    {"string longer than the bytes",
     [](Writer& w) {
         w.Header(1);
         w.Byte(6);
         w.Int32(1);
         // Seven bits per byte, lowest first, the top bit meaning that more follow: 127 + 127 *
         // 128 + 3 * 16384 = 65535. One byte is left after the prefix.
         w.Byte(0xff);
         w.Byte(0xff);
         w.Byte(0x03);  // 65535 bytes
         w.Byte('x');
     },
     "NRBF: string of 65535 bytes at offset 22 runs past the end (1 bytes left)"},
    {"string length of more than five bytes",
     [](Writer& w) {
         w.Header(1);
         w.Byte(6);
         w.Int32(1);
         // All five bytes have the continuation bit set, so the prefix asks for a sixth, which the
         // format does not allow.
         for (int i = 0; i < 5; ++i) w.Byte(0xff);
     },
     "NRBF: string length is out of range at offset 22"},
    {"primitive array longer than the bytes",
     [](Writer& w) {
         w.Header(1);
         w.Byte(15);
         w.Int32(1);
         // At four bytes each, this many elements need 8589934588 bytes, more than 32 bits can
         // count. The size has to be compared with the bytes left before memory is taken for it.
         w.Int32(0x7fffffff);
         w.Byte(8);
         w.Int32(1);
     },
     "NRBF: array of 2147483647 Int32 elements at offset 17 runs past the end (4 bytes left)"},
    {"negative array length",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfStrings(1, -1);
     },
     "NRBF: negative array length -1 at offset 22"},
    {"member count past the end",
     [](Writer& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         w.Byte(1);
         w.Byte('C');
         // Nothing follows the count, so it must be refused before a million names are reserved or
         // read.
         w.Int32(1000000);
     },
     "NRBF: member count 1000000 at offset 24 runs past the end"},
    {"object array of more elements than allowed",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 0x7fffffff);
         // The run fits the array exactly, so the lengths agree and a few bytes stand for over two
         // thousand million values. The limit on values is what stops it, at the null record and
         // not at the array's length.
         w.Nulls(0x7fffffff);
         w.End();
     },
     "NRBF: more than 1000000 values at offset 26"},
    {"null run longer than the array",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 3);
         w.Null();
         // One of the three elements is already taken by the single null at offset 26, so a run of
         // three meets two open ones.
         w.Nulls(3);
         w.End();
     },
     "NRBF: run of 3 nulls at offset 27 does not fit the array's 2 open elements"},
    {"null run for a class member",
     [](Writer& w) {
         w.Header(1);
         w.SystemClass(1, {"C", {{"a", MemberType::Object()}}});
         w.Nulls(2);
         w.End();
     },
     "NRBF: a run of nulls stands for a class member at offset 31"},
    {"unknown record type",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 1);
         w.Byte(21);
     },
     "NRBF: unknown or misplaced record type 21 at offset 26"},
    {"end record inside an array",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 1);
         w.End();
     },
     "NRBF: unknown or misplaced record type 11 at offset 26"},
    {"reference at the top level",
     [](Writer& w) {
         w.Header(1);
         w.Reference(1);
     },
     "NRBF: record type 9 cannot stand at the top level at offset 17"},
    {"reference to a missing object",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 1);
         // A reference may point forward, so a missing target is known only once the stream has
         // ended. The offset reported is still that of the reference at 26.
         w.Reference(7);
         w.End();
     },
     "NRBF: reference to missing object 7 at offset 26"},
    {"missing root",
     [](Writer& w) {
         w.Header(2);
         w.String(1, "a");
         w.End();
     },
     "NRBF: root object 2 is missing from the stream"},
    {"object id defined twice",
     [](Writer& w) {
         w.Header(1);
         w.String(1, "a");
         // The first string takes 7 bytes from 17, so the second definition of id 1 starts at 24.
         w.String(1, "b");
         w.End();
     },
     "NRBF: object id 1 is defined twice at offset 24"},
    {"metadata of an unknown object",
     [](Writer& w) {
         w.Header(1);
         w.ClassWithId(1, 5);
     },
     "NRBF: class record reuses the metadata of unknown object 5 at offset 22"},
    {"metadata of the record itself",
     [](Writer& w) {
         w.Header(1);
         // The record names itself as the source of its member names, which it does not carry. The
         // lookup must fail exactly as for an id never seen.
         w.ClassWithId(1, 1);
     },
     "NRBF: class record reuses the metadata of unknown object 1 at offset 22"},
    {"class of an unknown library",
     [](Writer& w) {
         w.Header(1);
         w.Class(1, {"C", {}}, 9);
     },
     "NRBF: unknown library id 9 at offset 28"},
    {"unknown primitive type",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 1);
         w.Byte(8);
         // 8 opens a boxed primitive and the next byte gives its type; 4 is a gap in the
         // numbering, not a value past its end.
         w.Byte(4);
     },
     "NRBF: unknown primitive type 4 at offset 27"},
    {"unknown member type",
     [](Writer& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         w.Byte(1);
         w.Byte('C');
         w.Int32(1);
         w.Byte(1);
         w.Byte('a');
         w.Byte(9);
     },
     "NRBF: unknown member type 9 at offset 30"},
    {"array rank out of range",
     [](Writer& w) {
         w.Header(1);
         w.Byte(7);
         w.Int32(1);
         w.Byte(2);
         w.Int32(0);
     },
     "NRBF: array rank 0 is out of range at offset 23"},
    {"array of more than 2^31 elements",
     [](Writer& w) {
         w.Header(1);
         w.Byte(7);
         w.Int32(1);
         w.Byte(2);
         w.Int32(2);
         // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so the product of the lengths has
         // to be worked out in a wider type.
         w.Int32(0x10000);
         w.Int32(0x10000);
     },
     "NRBF: array of more than 2^31 elements at offset 17"},
    {"invalid UTF-8 character",
     [](Writer& w) {
         w.Header(1);
         w.ArrayOfObjects(1, 1);
         w.Byte(8);
         w.Byte(3);
         w.Byte(0xe2);
         // 0xe2 starts a character of three bytes, and 0x28 is not a continuation byte, as those
         // run from 0x80 to 0xbf.
         w.Byte(0x28);
     },
     "NRBF: invalid UTF-8 character at offset 28"},
    {"other format version",
     [](Writer& w) {
         // The header is spelled out by hand to set the version: record type, root id, header id,
         // then major 2 and minor 0.
         w.Byte(0);
         w.Int32(1);
         w.Int32(-1);
         w.Int32(2);
         w.Int32(0);
     },
     "NRBF: unsupported format version 2.0 at offset 0"},
};

TEST(HostileInput, MalformedRecordsGiveClearErrors) {
    for (const HostileCase& c : kHostileCases) {
        Writer w;
        c.write(w);
        EXPECT_EQ(ReadError(w.bytes()), c.error) << c.name;
    }
}

Bytes NestedArrays(int depth) {
    Writer w;
    w.Header(1);
    // Each array has one element, which is the next array, so depth grows by one for every 9
    // bytes. The null fills the innermost array.
    for (int i = 0; i < depth; ++i) w.ArrayOfObjects(i + 1, 1);
    w.Null();
    w.End();
    return w.Take();
}

TEST(HostileInput, DeepNestingIsBounded) {
    EXPECT_EQ(ReadError(NestedArrays(64)), "no error");
    // The limit is inclusive, as 64 levels read. The error comes at 17 + 65 * 9 = 602, right after
    // the record of the 65th array, however many more follow.
    EXPECT_EQ(ReadError(NestedArrays(100000)), "NRBF: records nested deeper than 64 at offset 602");
    ReaderLimits deeper;
    deeper.maxDepth = 200;
    EXPECT_EQ(ReadError(NestedArrays(200), deeper), "no error");
}

TEST(HostileInput, ObjectCountIsBounded) {
    Writer w;
    w.Header(1);
    w.ArrayOfStrings(1, 3);
    for (int i = 0; i < 3; ++i) w.String(i + 2, "s");
    w.End();
    ReaderLimits limits;
    limits.maxObjects = 3;
    // The array counts as an object too, so the third string is the fourth. The array ends at 26
    // and strings take 7 bytes, which puts that string at 40 and its id at 41.
    EXPECT_EQ(ReadError(w.bytes(), limits), "NRBF: more than 3 objects at offset 41");
    limits.maxObjects = 4;
    EXPECT_EQ(ReadError(w.bytes(), limits), "no error");
}

TEST(HostileInput, StreamCountIsBounded) {
    // The file has just three streams, yet the error is about the number asked for: the count is
    // checked before reading gets to the point where a stream is missing.
    EXPECT_EQ(ErrorOf([] { ReadStreams(ReadFixture("multi.bin"), 65); }),
              "NRBF: more than 64 streams asked for");
}

}  // namespace
}  // namespace engine::nrbf
