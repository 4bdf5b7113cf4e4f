// SPDX-License-Identifier: MIT
#include "ui/search/ExpansionSubGroupParts.h"

#include "engine/object/GameObject.h"

// Passes a dropdown's growth on to the tab and rectangle around it. Start must have measured the
// closed height first: with a heightOffset of 40 and a finalHeight of 200, opening adds 160 to
// both and closing takes 160 off.
void ExpansionSubGroupParts::Start() {
    myExpandableTab = GetComponent<ExpandableTab>();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) heightOffset = rect->rect().height;
}

void ExpansionSubGroupParts::UpdateParentExpandableTabFinalHeight() {
    ExpandableTab* own = myExpandableTab.get();
    ExpandableTab* parent = parentExpandableTab.get();
    engine::RectTransform* rect = parentRect.get();
    if (!own || !parent || !rect) return;
    const float growth = (own->finalHeight - heightOffset) * (own->isOpen ? 1.f : -1.f);
    parent->finalHeight += growth;
    rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y + growth});
}
