// SPDX-License-Identifier: MIT
#include "engine/render/RichTextMarkup.h"

#include <charconv>
#include <cmath>

namespace engine::render {
namespace {

// Turns marked-up text into a flat list of styled runs. ParseRichText scans once, gathering
// characters and keeping a list of the open tags; when a tag opens or closes, the gathered text
// becomes a run with the styles open at that moment. ReadTag decides whether the text between
// angle brackets is a tag and leaves colour values to ParseRichTextColor. Whatever it refuses
// stays as ordinary characters.
struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.627f}},
    {"green", {0, 0.502f, 0}},
    {"grey", {0.502f, 0.502f, 0.502f}},
    {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {0.502f, 0, 0}},
    {"navy", {0, 0, 0.502f}},
    {"olive", {0.502f, 0.502f, 0}},
    {"orange", {1, 0.647f, 0}},
    {"purple", {0.502f, 0, 0.502f}},
    {"red", {1, 0, 0}},
    {"silver", {0.753f, 0.753f, 0.753f}},
    {"teal", {0, 0.502f, 0.502f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 1, 0}},
};

// Gives -1 for anything that is not a hexadecimal digit; callers must test for it before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from being taken for both the opening and the closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind;
    std::optional<Color> color;
    std::optional<float> size;
};

// A closing tag carries no colour or size, and an opening one only the value that belongs to its
// kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    std::optional<Color> color;
    std::optional<float> size;
};

// The tag written between '<' and '>', or none when it is not a rich text tag.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    // Names must match exactly, so "<B>" and "<b >" stay in the text.
    if (name == "b" || name == "i") {
        if (!value.empty()) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        // A closing tag takes no value: "</color=red>" is refused.
        if (tag.closing) return value.empty() ? std::optional<Tag>(tag) : std::nullopt;
        tag.color = ParseRichTextColor(value);
        return tag.color ? std::optional<Tag>(tag) : std::nullopt;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return value.empty() ? std::optional<Tag>(tag) : std::nullopt;
        float size = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, which refuses "12px". from_chars also accepts
        // "inf" and "nan", hence the finite check.
        if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(size) || size <= 0)
            return std::nullopt;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        // With only these two lengths the loop below can read digits in pairs without passing the
        // end.
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given: "#FF8000" becomes 1, 128 / 255 = 0.502, 0
        // and 1.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); i += 2) {
            const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const auto& named : kNamedColors) {
        if (value == named.name) return named.color;
    }
    return std::nullopt;
}

// Tags may overlap: "a<b>b<i>c</b>d" gives a plain, b bold, c bold italic and d italic.
std::vector<StyledRun> ParseRichText(std::string_view text) {
    std::vector<StyledRun> runs;
    std::vector<OpenTag> open;
    std::string pending;

    // Must run before `open` changes, because the run takes the styles open now. With nothing
    // gathered it adds no run, so neighbouring tags leave no empty ones.
    auto flush = [&] {
        if (pending.empty()) return;
        StyledRun run;
        run.text = std::move(pending);
        pending.clear();
        // Goes from the outermost tag to the innermost, so an inner colour or size replaces an
        // outer one.
        for (const auto& t : open) {
            switch (t.kind) {
                case TagKind::Bold:
                    run.bold = true;
                    break;
                case TagKind::Italic:
                    run.italic = true;
                    break;
                case TagKind::Color:
                    run.color = t.color;
                    break;
                case TagKind::Size:
                    run.size = t.size;
                    break;
            }
        }
        runs.push_back(std::move(run));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                if (auto tag = ReadTag(text.substr(i + 1, end - i - 1))) {
                    if (!tag->closing) {
                        flush();
                        open.push_back({tag->kind, tag->color, tag->size});
                        i = end + 1;
                        continue;
                    }
                    // A closing tag ends the innermost open tag of its kind.
                    for (size_t k = open.size(); k-- > 0;) {
                        if (open[k].kind != tag->kind) continue;
                        flush();
                        // May remove from the middle of the list; tags opened later stay in force.
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                        i = end + 1;
                        break;
                    }
                    // `i` has moved only if a matching open tag was found. Otherwise the '<' falls
                    // through and is kept as text.
                    if (i == end + 1) continue;
                }
            }
        }
        // Only one byte is taken, even after a refused tag, so a real tag further on is still
        // found: in "1 < 2 <b>x" the first '<' is refused with " 2 <b" as its body, then "<b>" is
        // read.
        pending += text[i++];
    }
    // Tags left open simply last to the end of the text.
    flush();
    return runs;
}

}  // namespace engine::render
