// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Math.h"

namespace engine::render {

// A stretch of text with one style; unset fields take the text element's own.
struct StyledRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};

// Splits rich text into runs by its <b>, <i>, <color=...> and <size=N> tags. A tag that is not one of
// these, or a closing tag that closes nothing open, stays in the text as written.
std::vector<StyledRun> ParseRichText(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or one of the colour names rich text accepts.
std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace engine::render
