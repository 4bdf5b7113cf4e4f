// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "catalogue/data/DataRowWrapper.h"

// One line of the card grid: up to three cards, or, without cards, the line saying that some sets were
// left out of a search.
struct ScrollerData {
    static constexpr float kCardLineHeight = 460;

    // None for the information line.
    std::optional<catalogue::DataRowWrapperList> cardData;
    float cellSize = kCardLineHeight;
};
