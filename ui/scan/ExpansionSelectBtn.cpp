// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionSelectBtn.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"

void ExpansionSelectBtn::UpdateButton(const std::string& titleLocID, const Sprites& newIcons) {
    if (content::LocTMP* title = titleTxt.get()) title->SetTextByID(titleLocID);
    for (const auto& icon : currentIconGO) {
        if (engine::GameObject* object = icon.get()) {
            // Destroying waits for the end of the frame; hidden now, the old symbols take no place in
            // the layout below.
            object->SetActive(false);
            engine::Destroy(object);
        }
    }
    currentIconGO.clear();
    currentIcons = newIcons;
    engine::RectTransform* parent = iconsParent.get();
    if (!parent) return;
    for (const auto& sprite : currentIcons) {
        engine::GameObject* made = engine::Instantiate(scanSelectIconPrefab, &parent->gameObject());
        if (!made) continue;
        if (auto* image = made->GetComponent<engine::Image>()) image->SetSprite(sprite);
        currentIconGO.emplace_back(made);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}
