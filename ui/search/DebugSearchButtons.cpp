// SPDX-License-Identifier: MIT
#include "ui/search/DebugSearchButtons.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/shell/DebugManager.h"

// Writes the sort label into each child named "Text". The flag is read once at start, so a later
// change does not show, and without a debug manager the label says OFF.
void DebugSortByArchetypeId::Start() {
    const DebugManager* debug = DebugManager::instance();
    const bool on = debug && debug->sortResultsByArchetype;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* child = gameObject().GetChild(i);
        if (child->name() != "Text") continue;
        if (auto* text = child->GetComponent<engine::Text>())
            text->SetText(std::string(kLabel) + (on ? "[ON]" : "[OFF]"));
    }
}
