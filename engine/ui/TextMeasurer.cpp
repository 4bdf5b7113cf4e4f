// SPDX-License-Identifier: MIT
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// Estimates text size without fonts and holds the one measurer that all callers share. The
// estimate turns the runs into a flat list of glyph widths, then fills lines word by word,
// tracking the widest line and the summed height. Set() swaps the shared measurer and raises the
// generation counter, by which callers notice that sizes they stored are out of date; Get() falls
// back to the estimate while none is installed.
int g_generation = 0;

// A function-local static is built on first use, so a measurer can be installed even while other
// globals are still being initialised.
std::shared_ptr<const ITextMeasurer>& Installed() {
    static std::shared_ptr<const ITextMeasurer> measurer;
    return measurer;
}

// Decodes one UTF-8 sequence; a broken one counts as one character.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow and which of its bits count. E4 B8 AD expects two
    // more: 0x4, then 0x138, then 0x4E2D. A stray continuation byte gets 0 and stands alone.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    ++i;
    // Stops at the first byte that is not a continuation and leaves it for the next call, so a
    // cut-off sequence does not swallow the character after it.
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        ++i;
    }
    return cp;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

struct Glyph {
    float width;
    float size;
    bool space;
    bool newline;
};

}  // namespace

Vector2 EstimatingTextMeasurer::Measure(const TextMeasureRequest& request) const {
    std::vector<Glyph> glyphs;
    for (const TextRun& run : request.runs) {
        const float size = run.size.value_or(static_cast<float>(request.fontSize));
        for (size_t i = 0; i < run.text.size();) {
            const char32_t cp = NextCodePoint(run.text, i);
            const float em = cp == '\n' ? 0 : IsWide(cp) ? 1.f : 0.5f;
            glyphs.push_back({em * size * (run.bold ? 1.1f : 1.f), size, cp == ' ', cp == '\n'});
        }
    }
    if (glyphs.empty()) return {};
    const float spacing = request.lineSpacing > 0 ? request.lineSpacing : 1;
    float widest = 0, height = 0, lineWidth = 0, lineSize = 0;
    auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        // A line without glyphs takes the element's font size, so blank lines keep their height:
        // 14 * 1.2 = 16.8 at spacing 1.
        height += (lineSize > 0 ? lineSize : static_cast<float>(request.fontSize)) * 1.2f * spacing;
        lineWidth = 0;
        lineSize = 0;
    };
    // Greedy wrapping at spaces; a word longer than the line breaks where it must.
    size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].newline) {
            endLine();
            ++i;
            continue;
        }
        size_t end = i;
        float word = 0, wordSize = 0;
        // A word carries its leading space: "ab cd" splits into "ab" and " cd". The end == i test
        // accepts that space and makes sure the loop moves on.
        while (end < glyphs.size() && !glyphs[end].newline && (end == i || !glyphs[end].space)) {
            word += glyphs[end].width;
            wordSize = std::max(wordSize, glyphs[end].size);
            ++end;
        }
        const bool wraps = request.wrapWidth > 0;
        // With size 10 and wrap width 20, "ab" takes 10 and " cd" 15. Their sum of 25 is too wide,
        // so the line ends at 10 and "cd" starts the next one without its space, again 10 wide.
        if (wraps && lineWidth > 0 && lineWidth + word > request.wrapWidth) {
            endLine();
            if (glyphs[i].space) {
                word -= glyphs[i].width;
                ++i;
            }
        }
        if (wraps && word > request.wrapWidth) {
            for (size_t g = i; g < end; ++g) {
                // The lineWidth > 0 test puts at least one glyph on a line, even where a single
                // glyph is wider than the wrap width.
                if (lineWidth > 0 && lineWidth + glyphs[g].width > request.wrapWidth) endLine();
                lineWidth += glyphs[g].width;
                lineSize = std::max(lineSize, glyphs[g].size);
            }
        } else {
            lineWidth += word;
            lineSize = std::max(lineSize, wordSize);
        }
        i = end;
    }
    // Closes the last line, which no line feed has ended. A text ending in a line feed therefore
    // counts one more, empty line.
    endLine();
    return {widest, height};
}

void TextMeasurer::Set(std::shared_ptr<const ITextMeasurer> measurer) {
    Installed() = std::move(measurer);
    ++g_generation;
}

int TextMeasurer::generation() {
    return g_generation;
}

const ITextMeasurer& TextMeasurer::Get() {
    static const EstimatingTextMeasurer estimate;
    // The result refers to the installed object without sharing ownership, so fetch it anew for a
    // measurement rather than keep it across a Set().
    const auto& installed = Installed();
    return installed ? *installed : estimate;
}

}  // namespace engine
