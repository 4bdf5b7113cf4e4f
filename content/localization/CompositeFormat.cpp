// SPDX-License-Identifier: MIT
#include "content/localization/CompositeFormat.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "content/localization/NumberFormat.h"
#include "engine/log/Log.h"

namespace content {
namespace {

// Expands composite format texts in one left-to-right pass over the format. Plain characters and
// doubled braces are copied, while a single "{" is handed to the parser, which returns the
// argument index, alignment, format and end position as one Item. The argument is then turned into
// text with that format, padded and appended. Each kind of failure puts the item's own characters
// into the output and logs an error, and the scan goes on behind them, so the caller gets a
// complete text whatever the format holds.
struct Item {
    std::size_t end = 0;  // one past the closing brace
    std::size_t index = 0;
    int alignment = 0;
    std::string format;
};

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void SkipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

// Reads up to `limit`; none when there is no digit or the number is larger.
std::optional<long> ReadNumber(std::string_view text, std::size_t& i, long limit) {
    if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
    long value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so value never exceeds limit * 10 + 9 and cannot overflow a
        // long, however many digits the text has. On this exit i stays on the offending digit, but
        // callers give up on the item anyway.
        if (value > limit) return std::nullopt;
        ++i;
    }
    return value;
}

// The item whose "{" is at `start`; none when it is malformed.
std::optional<Item> ParseItem(std::string_view text, std::size_t start) {
    Item item;
    std::size_t i = start + 1;
    auto index = ReadNumber(text, i, 1'000'000);
    if (!index) return std::nullopt;
    item.index = static_cast<std::size_t>(*index);
    SkipSpaces(text, i);
    if (i < text.size() && text[i] == ',') {
        ++i;
        SkipSpaces(text, i);
        // The minus sign must touch its digits: spaces are skipped before it but not after, so
        // "{0, -5}" parses and "{0,- 5}" is malformed.
        const bool left = i < text.size() && text[i] == '-';
        if (left) ++i;
        auto width = ReadNumber(text, i, CompositeFormat::kMaxAlignment);
        if (!width) return std::nullopt;
        // The sign carries the side: a positive width pads on the left, a negative one on the
        // right.
        item.alignment = left ? -static_cast<int>(*width) : static_cast<int>(*width);
        SkipSpaces(text, i);
    }
    if (i < text.size() && text[i] == ':') {
        for (++i; i < text.size(); ++i) {
            const char c = text[i];
            // Inside the format part a doubled brace stands for one literal brace and only a
            // single "}" ends the item. For "{0:a}}b}" the loop adds "a", takes "}}" as "}", adds
            // "b" and stops at the last brace, giving the format "a}b".
            const bool doubled = i + 1 < text.size() && text[i + 1] == c;
            if (c == '{' && !doubled) return std::nullopt;
            if (c == '}' && !doubled) break;
            if (c == '{' || c == '}') ++i;
            item.format += c;
        }
    }
    // Also catches a text that ends inside the item, since the loop above then leaves i at
    // text.size().
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

// Where a malformed item's text ends: after its closing brace, or right after the "{" when another
// item or the end of the text comes first.
std::size_t MalformedEnd(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '}') return i + 1;
        if (text[i] == '{') break;
    }
    return start + 1;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte accented
// letter takes one place of the padding width, not two.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

void LeftAsText(std::string_view format, std::string_view item, const std::string& why) {
    engine::Debug::LogError("Format item " + std::string(item) + " left as text in \"" + std::string(format) +
                            "\": " + why);
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        // Must come before the single-brace cases below, or the first brace of a pair would open
        // an item. "{{0}}" passes here twice and comes out as "{0}".
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '}') {
            LeftAsText(format, "}", "a closing brace without its item");
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        auto item = ParseItem(format, i);
        if (!item) {
            const std::size_t end = MalformedEnd(format, i);
            LeftAsText(format, format.substr(i, end - i), "malformed");
            out += format.substr(i, end - i);
            i = end;
            continue;
        }
        const std::string_view written = format.substr(i, item->end - i);
        // Moved on before the checks below, so that their early continues resume behind the item
        // instead of parsing it again.
        i = item->end;
        if (item->index >= args.size()) {
            LeftAsText(format, written,
                       "no argument " + std::to_string(item->index) + " (" + std::to_string(args.size()) +
                           " given)");
            out += written;
            continue;
        }
        auto value = FormatValue(args[item->index], item->format);
        if (!value) {
            LeftAsText(format, written, "the format " + item->format + " does not suit its argument");
            out += written;
            continue;
        }
        const std::size_t width = static_cast<std::size_t>(std::abs(item->alignment));
        const std::size_t length = CodePoints(*value);
        // The comparison guards the unsigned subtraction, which would wrap to a huge count for a
        // value longer than its width. "abc" with alignment 5 becomes "  abc", with -5 "abc  ",
        // and with 2 it stays uncut.
        const std::string padding = length < width ? std::string(width - length, ' ') : std::string();
        out += item->alignment < 0 ? *value + padding : padding + *value;
    }
    return out;
}

}  // namespace content
