// SPDX-License-Identifier: MIT
#pragma once

// Text sizes and spacing in reference units (1080 wide): no screen picks its own.
namespace ui::kit {

enum class TextStyle { Title, Heading, Body, Caption };

constexpr int FontSize(TextStyle style) {
    switch (style) {
        case TextStyle::Title:
            return 72;
        case TextStyle::Heading:
            return 52;
        case TextStyle::Body:
            return 36;
        case TextStyle::Caption:
            return 30;
    }
    return 36;
}

// Gaps, margins and paddings are whole multiples of one step.
inline constexpr float kSpacingStep = 16;

constexpr float Space(int steps) {
    return static_cast<float>(steps) * kSpacingStep;
}

}  // namespace ui::kit
