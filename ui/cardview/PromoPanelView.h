// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "ui/cardview/TarvishFullCard.h"

namespace ui::cardview {

// Where a promotional-art panel stands: stretched over its parent but for `bottom` and `top` units,
// its tab headers `width` wide; its pressable objects are named with `prefix` before the viewer's names
// ("PromoTabCard", "PromoTabArt", "SavePromo", "PromoClose"), so that two panels never share a name.
struct PromoPanelPlace {
    std::string prefix;
    float bottom = 0;
    float top = 0;
    float width = 0;
};

// The promotional-art panel, hidden: a tab for the card and one for its art, the art with the
// language's logo where the saved picture will carry it, and the save button. Its art loads run on
// `loadHost`; `setInfo` is the set row it hides while it shows.
TarvishFullCard& BuildPromoPanel(engine::GameObject& parent, const PromoPanelPlace& place,
                                 engine::MonoBehaviour& loadHost, engine::CanvasGroup* setInfo);

// Shows the panel on the card as `card` shows it and turns to the art once the tab headers have sized
// themselves (their first frame shows the card tab as selected).
engine::Routine OpenPromoArt(engine::Ref<TarvishFullCard> promo, engine::Ref<engine::RawImage> card);

}  // namespace ui::cardview
