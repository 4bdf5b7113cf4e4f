// SPDX-License-Identifier: MIT
#pragma once

#include "content/localization/LocTMP.h"
#include "engine/object/GameObject.h"

class ScrollerController;

namespace ui::search {

inline constexpr const char* kCardLineTemplate = "CardLine";
inline constexpr const char* kOmittedSetsLineTemplate = "OmittedSetsLine";

struct ResultsScreenParts {
    ScrollerController* grid = nullptr;
    content::LocTMP* countText = nullptr;
};

// Builds the card results grid filling `parent`, with the count of cards found above it.
ResultsScreenParts BuildResultsScreen(engine::GameObject& parent);
// A grid of cards without a count, for screens that show a card list of their own.
ScrollerController& BuildCardGrid(engine::GameObject& parent);

// The grid's lines: three cards, or the note that some sets were left out of a search.
void BuildCardLine(engine::GameObject& root);
void BuildOmittedSetsLine(engine::GameObject& root);

}  // namespace ui::search
