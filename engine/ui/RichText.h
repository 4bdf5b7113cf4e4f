// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

// A stretch of text drawn in one style. Unset colour and size mean the element's own.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into styled runs. Tags: <b>, <i>, <color=#RRGGBB[AA] or a colour name>,
// <size=N>, each closed by its end tag. A tag that is unknown, malformed or closes what is not open is
// shown as written, so user text with angle brackets survives.
class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // The runs of a text shown without markup: one run, as written.
    static std::vector<TextRun> Plain(std::string_view text);
    // The visible characters only.
    static std::string StripTags(std::string_view markup);
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
