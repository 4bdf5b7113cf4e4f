// SPDX-License-Identifier: MIT
#include "content/network/StompMessageSerializer.h"

#include <charconv>

namespace content {
namespace {

// Converts between StompMessage and its text form. Deserialize and FrameLength share ReadHead,
// which splits off the command and headers and reports where and how the header block ended; each
// then finds the body's end from the content length or a NUL. FrameLength tells a stream reader
// whether a whole frame has arrived, and Deserialize then parses that frame.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The command and header block at the start of a frame.
struct Head {
    std::string command;
    StompMessage::HeaderList headers;
    // The empty line that ends the header block was seen; the body starts at `end`.
    bool complete = false;
    // A NUL ended the frame inside the header block, at `end`.
    bool endedByNul = false;
    std::size_t end = 0;
    std::optional<std::size_t> contentLength;
};

void AddHeaderLine(std::string_view line, StompMessage::HeaderList& into) {
    const auto colon = line.find(':');
    // A line without a colon, or with an empty name, is dropped and the rest of the frame is still
    // read.
    if (colon == std::string_view::npos) return;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty()) return;
    StompMessage::Set(into, name, std::string(Trim(line.substr(colon + 1))));
}

Head ReadHead(std::string_view text) {
    Head head;
    bool first = true;
    auto take = [&](std::string_view line) {
        if (first) {
            head.command = std::string(Trim(line));
            first = false;
        } else {
            AddHeaderLine(line, head.headers);
        }
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto eol = text.find('\n', pos);
        const auto nul = text.find('\0', pos);
        // A NUL before the next line end closes the frame here, so the text left on this line is
        // its last.
        if (nul != std::string_view::npos && (eol == std::string_view::npos || nul < eol)) {
            take(text.substr(pos, nul - pos));
            head.endedByNul = true;
            pos = nul;
            break;
        }
        // The last line has no end yet: it is taken as it stands, but complete stays false.
        if (eol == std::string_view::npos) {
            take(text.substr(pos));
            pos = text.size();
            break;
        }
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // A blank line ends the headers only after the command has been read. A lone CR counts as
        // blank, because lines are split at LF and CRLF leaves the CR behind.
        if (!first && (line.empty() || line == "\r")) {
            head.complete = true;
            break;
        }
        take(line);
    }
    head.end = pos;
    for (const auto& [name, value] : head.headers) {
        if (name != "content-length") continue;
        std::size_t length = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole value must be a number that fits: "12x" is ignored, and the body is then
        // delimited by a NUL.
        if (ec == std::errc() && ptr == value.data() + value.size() && !value.empty()) {
            head.contentLength = length;
        }
    }
    return head;
}

std::string_view SkipEndOfLines(std::string_view text) {
    const auto start = text.find_first_not_of("\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

std::string StompMessageSerializer::Serialize(const StompMessage& message) {
    std::string text = message.Command + "\n";
    for (const auto& [name, value] : message.Headers) text += name + ":" + value + "\n";
    text += "\n";
    text += message.Body;
    // Added as a character, since appending the literal "\0" would add nothing.
    text.push_back('\0');
    return text;
}

StompMessage StompMessageSerializer::Deserialize(std::string_view text) {
    text = SkipEndOfLines(text);
    Head head = ReadHead(text);
    std::string body;
    if (head.complete) {
        const std::string_view rest = text.substr(head.end);
        // A length larger than the text at hand falls back to the search for a NUL.
        if (head.contentLength && *head.contentLength <= rest.size()) {
            body = std::string(rest.substr(0, *head.contentLength));
        } else {
            body = std::string(rest.substr(0, rest.find('\0')));
            while (!body.empty() && (body.back() == '\r' || body.back() == '\n' || body.back() == '\0')) {
                body.pop_back();
            }
        }
    }
    // The constructor sets content-length again, to the size of the body actually taken.
    return StompMessage(std::move(head.command), std::move(body), std::move(head.headers));
}

// The text must begin at the command; StompFrameReader::Next strips leading line ends first.
std::optional<std::size_t> StompMessageSerializer::FrameLength(std::string_view text) {
    const Head head = ReadHead(text);
    // Here end is the index of the NUL itself: in "A\n\0" it is 2, so the frame is 3 bytes long.
    if (head.endedByNul) return head.end + 1;
    if (!head.complete) return std::nullopt;
    std::size_t from = head.end;
    if (head.contentLength) {
        // Written as a subtraction because end plus a huge declared length could overflow; end is
        // at most the text's size.
        if (*head.contentLength > text.size() - head.end) return std::nullopt;
        from += *head.contentLength;
    }
    // The search starts behind the counted body, so NULs inside it do not end the frame. With end
    // 20 and length 3 it starts at 23, and a NUL there gives 24.
    const auto nul = text.find('\0', from);
    if (nul == std::string_view::npos) return std::nullopt;
    return nul + 1;
}

}  // namespace content
