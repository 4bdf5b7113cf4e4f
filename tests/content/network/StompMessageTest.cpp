// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/network/StompFrameReader.h"
#include "content/network/StompMessage.h"
#include "content/network/StompMessageSerializer.h"

namespace content {
namespace {

using namespace std::string_literals;

// Checks how STOMP messages are built, turned into text, parsed back and cut out of a stream.
// StompMessage keeps its headers as an ordered list and sets content-length itself;
// StompMessageSerializer converts between a message and one frame's text; StompFrameReader
// collects pieces through Append and hands out complete frames through Next. Frames end in a NUL
// and bodies may contain one, so the texts are written as std::string literals, which keep
// embedded NULs where a plain C string would stop at the first.
TEST(StompMessageTest, EveryConstructorSetsContentLengthInBytes) {
    EXPECT_EQ(StompMessage("CONNECT")["content-length"], "0");
    EXPECT_EQ(StompMessage("SEND", "hello")["content-length"], "5");
    // One character but two UTF-8 bytes; a count of characters would give 1.
    EXPECT_EQ(StompMessage("SEND", "\xC3\xA9")["content-length"], "2");
    // A given length is replaced in its place, after the headers set before it.
    StompMessage taken("SEND", "abc", {{"destination", "/a"}, {"content-length", "99"}});
    ASSERT_EQ(taken.Headers.size(), 2u);
    EXPECT_EQ(taken.Headers[1], (std::pair<std::string, std::string>{"content-length", "3"}));
}

// Reading an absent header does not add it, unlike the index operator of std::map. The list ends
// as content-length, destination, id: the second Set of destination changes the value at index 1
// instead of appending a fourth entry.
TEST(StompMessageTest, IndexerGivesEmptyForAbsentHeaderAndSetKeepsFirstPosition) {
    StompMessage m("SEND");
    EXPECT_EQ(m["destination"], "");
    EXPECT_FALSE(m.Has("destination"));
    m.Set("destination", "/a");
    m.Set("id", "0");
    m.Set("destination", "/b");
    EXPECT_EQ(m["destination"], "/b");
    ASSERT_EQ(m.Headers.size(), 3u);
    EXPECT_EQ(m.Headers[1].first, "destination");
}

TEST(StompMessageSerializerTest, SendFrameText) {
    StompMessage send("SEND", "hello");
    send.Set("destination", "/a");
    // The constructor puts content-length first, and later headers follow in the order they were
    // set. An empty line separates them from the body, and the NUL closes the frame.
    EXPECT_EQ(StompMessageSerializer::Serialize(send), "SEND\ncontent-length:5\ndestination:/a\n\nhello\0"s);
}

// Parsing is lenient: odd header lines and unusable lengths are passed over, not reported.
// Whatever length the text claimed, the message carries the size of the body actually taken; a
// claim of 40 over the body "ab" ends up as 2.
TEST(StompMessageSerializerTest, DeserializeHeadersAndBodies) {
    struct Case {
        const char* name;
        std::string text;
        std::string command;
        StompMessage::HeaderList headers;  // content-length as the body's own
        std::string body;
    };
    const Case cases[] = {
        {"blanks around a value",
         "MESSAGE\ndestination : /a \n\nhi\0"s,
         "MESSAGE",
         {{"destination", "/a"}, {"content-length", "2"}},
         "hi"},
        {"a value with colons is kept whole",
         "MESSAGE\nmessage-id:T_1:2:3\n\n\0"s,
         "MESSAGE",
         {{"message-id", "T_1:2:3"}, {"content-length", "0"}},
         ""},
        {"a line without a colon is skipped",
         "MESSAGE\nnonsense\ndestination:/a\n\n\0"s,
         "MESSAGE",
         {{"destination", "/a"}, {"content-length", "0"}},
         ""},
        {"a later header replaces an earlier",
         "MESSAGE\nx:1\nx:2\n\n\0"s,
         "MESSAGE",
         {{"x", "2"}, {"content-length", "0"}},
         ""},
        {"trailing end-of-lines and NUL go",
         "MESSAGE\ndestination:/a\n\nhello\n\n\0"s,
         "MESSAGE",
         {{"destination", "/a"}, {"content-length", "5"}},
         "hello"},
        {"without a length the body ends at the first NUL",
         "MESSAGE\n\nab\0cd\0"s,
         "MESSAGE",
         {{"content-length", "2"}},
         "ab"},
        {"with a length the body is that many bytes, NULs and end-of-lines included",
         "MESSAGE\ncontent-length:6\n\na\0b\n\n\n\0"s,
         "MESSAGE",
         {{"content-length", "6"}},
         "a\0b\n\n\n"s},
        {"a length past the end is ignored",
         "MESSAGE\ncontent-length:40\n\nab\r\n\0"s,
         "MESSAGE",
         {{"content-length", "2"}},
         "ab"},
        {"a length that is no number is ignored",
         "MESSAGE\ncontent-length:x\n\nab\0"s,
         "MESSAGE",
         {{"content-length", "2"}},
         "ab"},
        {"end-of-lines before the command are skipped",
         "\n\r\nCONNECTED\r\nversion:1.0\r\n\r\n\0"s,
         "CONNECTED",
         {{"version", "1.0"}, {"content-length", "0"}},
         ""},
        {"no header block at all", "RECEIPT\0"s, "RECEIPT", {{"content-length", "0"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StompMessage m = StompMessageSerializer::Deserialize(c.text);
        EXPECT_EQ(m.Command, c.command);
        // Compares ordered lists, so the position of each header counts as well as its value.
        EXPECT_EQ(m.Headers, c.headers);
        EXPECT_EQ(m.Body, c.body);
    }
}

TEST(StompMessageSerializerTest, SerializedFramesReadBack) {
    // The body is 13 bytes with a NUL in it. Reading it back whole depends on the content-length
    // written with it; without one, the body would end at "line\nwith".
    StompMessage m("SEND", "line\nwith\0nul"s);
    m.Set("destination", "/queue/x");
    const StompMessage back = StompMessageSerializer::Deserialize(StompMessageSerializer::Serialize(m));
    EXPECT_EQ(back.Command, m.Command);
    EXPECT_EQ(back.Headers, m.Headers);
    EXPECT_EQ(back.Body, m.Body);
}

TEST(StompFrameReaderTest, CutsWholeFramesFromPiecesAndRuns) {
    const std::string one = "MESSAGE\ndestination:/a\n\none\0"s;
    // Its counted body is t, NUL, o. A reader that stopped at the first NUL would cut this frame
    // short and take the rest for a new one.
    const std::string two = "MESSAGE\ncontent-length:3\ndestination:/b\n\nt\0o\0"s;
    const std::string three = "RECEIPT\nreceipt-id:7\n\n\0"s;
    // The end-of-lines between and after the frames belong to none of them, so they must not show
    // up in the frames handed out.
    const std::string all = one + "\n\r\n" + two + "\n" + three + "\n";

    // Every split of the run into two pieces gives the same three frames.
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        // Both ends are included, so either piece can be empty, and the cut also falls inside
        // headers, inside the counted body and right before a closing NUL.
        SCOPED_TRACE(cut);
        StompFrameReader reader;
        std::vector<std::string> frames;
        reader.Append(all.substr(0, cut));
        while (auto f = reader.Next()) frames.push_back(*f);
        reader.Append(all.substr(cut));
        while (auto f = reader.Next()) frames.push_back(*f);
        EXPECT_EQ(frames, (std::vector<std::string>{one, two, three}));
        // Nothing may be left over, not even the end-of-line after the last frame.
        EXPECT_EQ(reader.pending(), 0u);
    }
}

TEST(StompFrameReaderTest, HoldsAnUnfinishedFrame) {
    StompFrameReader reader;
    // The length of 4 makes this NUL the third body byte, not the end of the frame.
    reader.Append("MESSAGE\ncontent-length:4\n\nab\0"s);
    EXPECT_FALSE(reader.Next());
    // Now all four body bytes are there, but the closing NUL is not, so Next still holds the frame
    // back.
    reader.Append("c");
    EXPECT_FALSE(reader.Next());
    reader.Append("\0"s);
    EXPECT_EQ(reader.Next(), "MESSAGE\ncontent-length:4\n\nab\0c\0"s);
    reader.Append("MESSAGE\ndestina");
    EXPECT_FALSE(reader.Next());
    // A partial header line counts as pending data too, and Clear throws it away.
    EXPECT_GT(reader.pending(), 0u);
    reader.Clear();
    EXPECT_EQ(reader.pending(), 0u);
}

}  // namespace
}  // namespace content
