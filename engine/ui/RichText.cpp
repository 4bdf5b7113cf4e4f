// SPDX-License-Identifier: MIT
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/AsciiText.h"

namespace engine {
namespace {

// Splits markup into runs of text that share one style. Parse keeps a stack of open tags and a
// buffer of text; a recognised tag first flushes the buffer under the style in force, then changes
// the stack. Brackets that form no known tag, or close nothing that is open, stay in the text.
// StripTags joins the runs of the same parser, so both agree on what counts as a tag.
enum class Tag { Bold, Italic, Color, Size };

// An opened tag still waiting for its close; the colour or size is set only for the matching kind.
struct Open {
    Tag tag;
    std::optional<Color> color;
    std::optional<float> size;
};

struct Style {
    bool bold = false, italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};

// Walks from the outermost tag inwards, so an inner colour or size overrides an outer one, and the
// outer value returns once the inner tag closes.
Style StyleOf(const std::vector<Open>& stack) {
    Style s;
    for (const Open& o : stack) {
        switch (o.tag) {
            case Tag::Bold:
                s.bold = true;
                break;
            case Tag::Italic:
                s.italic = true;
                break;
            case Tag::Color:
                s.color = o.color;
                break;
            case Tag::Size:
                s.size = o.size;
                break;
        }
    }
    return s;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends. Mismatched quotes are
    // left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not guarantee.
    std::string s(v);
    char* end = nullptr;
    const float size = std::strtof(s.c_str(), &end);
    // Comparing the end pointer rejects trailing text such as 12px. The negated comparison also
    // rejects NaN, and the upper limit rejects infinity.
    if (end != s.c_str() + s.size() || !(size > 0) || size > 10000) return std::nullopt;
    return size;
}

// Parses the tag body (between the brackets); none when it is not a tag we know.
std::optional<Open> ParseOpen(std::string_view body) {
    const auto eq = body.find('=');
    // Without an equals sign the position is npos, and the whole body becomes the name.
    const std::string name = AsciiLower(body.substr(0, eq));
    if (eq == std::string_view::npos) {
        if (name == "b") return Open{Tag::Bold, {}, {}};
        if (name == "i") return Open{Tag::Italic, {}, {}};
        return std::nullopt;
    }
    const std::string_view value = body.substr(eq + 1);
    if (name == "color") {
        if (auto c = RichText::ParseColor(Unquote(value))) return Open{Tag::Color, c, {}};
    } else if (name == "size") {
        if (auto s = ParseSize(value)) return Open{Tag::Size, {}, s};
    }
    return std::nullopt;
}

std::optional<Tag> ParseClose(std::string_view body) {
    if (body.empty() || body.front() != '/') return std::nullopt;
    const std::string name = AsciiLower(body.substr(1));
    if (name == "b") return Tag::Bold;
    if (name == "i") return Tag::Italic;
    if (name == "color") return Tag::Color;
    if (name == "size") return Tag::Size;
    return std::nullopt;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Only six or eight digits are accepted; the short three-digit form is not.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and stays there when only six digits are given.
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one channel: 80 is 8 * 16 + 0 = 128, or about 0.502.
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    static const struct {
        const char* name;
        Color color;
    } kNamed[] = {
        {"black", {0, 0, 0}},
        {"blue", {0, 0, 1}},
        {"green", {0, 0.5f, 0}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"lightblue", {0.68f, 0.85f, 0.9f}},
        {"orange", {1, 0.65f, 0}},
        {"purple", {0.5f, 0, 0.5f}},
        {"red", {1, 0, 0}},
        {"white", {1, 1, 1}},
        {"yellow", {1, 1, 0}},
    };
    const std::string name = AsciiLower(value);
    for (const auto& n : kNamed) {
        if (name == n.name) return n.color;
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    std::string pending;
    // Reads the style from the stack, so it has to run before a tag is pushed or removed.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style s = StyleOf(stack);
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Equal neighbours are merged: a<b></b>c yields the single run "ac", because the empty
            // pair added no text.
            if (last.bold == s.bold && last.italic == s.italic && last.color == s.color &&
                last.size == s.size) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        runs.push_back({std::move(pending), s.bold, s.italic, s.color, s.size});
        // A moved-from string has unspecified content, so it is emptied explicitly.
        pending.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const auto close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = markup.substr(i + 1, close - i - 1);
                if (auto tag = ParseClose(body)) {
                    // Only the innermost open tag of that kind closes, as markup nests.
                    auto it = std::find_if(stack.rbegin(), stack.rend(),
                                           [&](const Open& o) { return o.tag == *tag; });
                    if (it != stack.rend()) {
                        flush();
                        // Converts the reverse iterator to a forward one for the same element. The
                        // tag may lie below others: in <b><i></b> the bold is removed and the
                        // italic stays open.
                        stack.erase(std::next(it).base());
                        i = close + 1;
                        continue;
                    }
                } else if (auto open = ParseOpen(body)) {
                    flush();
                    stack.push_back(*open);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, so scanning resumes right after a rejected
        // bracket: <<b> keeps the first bracket and still opens bold.
        pending += markup[i];
        ++i;
    }
    // Emits the remaining text; tags never closed apply up to the end.
    flush();
    return runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text) {
    // Empty text gives no runs, just as Parse does.
    if (text.empty()) return {};
    return {TextRun{std::string(text)}};
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace engine
