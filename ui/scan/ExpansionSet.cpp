// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionSet.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/scan/ExpansionSetManager.h"
#include "ui/shell/OverlayManager.h"

// Turns a set group into a panel of rows and keeps the panel's selected state and colours.
// SetupExpansionGroup expects a fresh panel one row tall, because it adds to the size and appends
// to the lists, and setIcon must be assigned before it for symbols to appear. Selecting paints the
// panel and then tells the manager, which deselects the others.
void ExpansionSet::SetupExpansionGroup(std::shared_ptr<const catalogue::SetGroupInfo> groupData) {
    if (!groupData) return;
    MyGroup = std::move(groupData);
    locTitleID = MyGroup->titleTextLoc;
    gameObject().SetName("ExpansionSet_" + (MyGroup->name.empty() ? MyGroup->titleTextLoc : MyGroup->name));
    if (content::LocTMP* title = Title.get(); title && MyGroup->ShowTitle) title->SetTextByID(locTitleID);
    const engine::Vector2 offset =
        MyGroup->ShowTitle ? engine::Vector2{0, -kRowHeight} : engine::Vector2{0, 0};
    int count = 0;
    for (const auto& set : MyGroup->containedSet) {
        if (!set) continue;
        engine::GameObject* made = engine::Instantiate(entryPrefab, &gameObject());
        auto* entry = made ? made->GetComponent<ExpansionSetEntry>() : nullptr;
        if (!entry) continue;
        made->SetName("ExpansionEntry_" + set->setId);
        // The third row, count 2, under a title sits at -240 - 120 = -360; without a title it sits
        // at -240.
        if (auto* rect = made->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(engine::Vector2{0, -kRowHeight * static_cast<float>(count)} + offset);
        std::shared_ptr<Sprite> icon = setIcon ? setIcon(*set) : nullptr;
        entry->SetupExpansion(*set, icon);
        instantiatedEntries.emplace_back(entry);
        // Sets without a symbol are left out, so positions here need not match those in
        // instantiatedEntries.
        if (icon) expansionSprites.push_back(std::move(icon));
        // Counts just the rows really made, so a skipped set leaves no gap.
        ++count;
    }
    // The panel is already one row tall, hence count - 1. Three sets under a title add 240 + 120,
    // making 480 from 120; an untitled group with no rows shrinks to 0.
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(rect->sizeDelta() +
                           engine::Vector2{0, static_cast<float>(count - 1) * kRowHeight - offset.y});
    if (engine::GameObject* bar = titleBarObj.get()) bar->SetActive(MyGroup->ShowTitle);
}

void ExpansionSet::SelectExpansionSet() {
    if (!MyGroup || selected) return;
    // Set before the manager is told, because UpdateSelection calls this method again on the same
    // group, and that second call must stop at the check above instead of looping.
    selected = true;
    Paint(selFrameCol, selBGCol, selTextCol);
    if (ExpansionSetManager* manager = m_manager.get()) manager->UpdateSelection(*this);
}

void ExpansionSet::DeselectExpansionSet() {
    if (!MyGroup) return;
    selected = false;
    Paint(unselFrameCol, unselBGCol, unselTextCol);
}

// Reads MyGroup without a check, so callers must first make sure there is a group, as both do.
void ExpansionSet::Paint(engine::Color frame, engine::Color background, engine::Color text) {
    if (engine::Image* image = frameImg.get()) image->SetColor(frame);
    if (engine::GameObject* bar = titleBarObj.get())
        if (auto* image = bar->GetComponent<engine::Image>()) image->SetColor(frame);
    if (engine::Image* image = bgImage.get()) image->SetColor(background);
    if (!MyGroup->ShowTitle || instantiatedEntries.empty()) return;
    if (ExpansionSetEntry* first = instantiatedEntries.front().get())
        if (content::LocTMP* title = first->logoTitle.get())
            if (auto* label = title->GetComponent<engine::Text>()) label->SetColor(text);
}

void ExpansionSet::CloseMenu() {
    // Without an overlay manager this does nothing.
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
}
