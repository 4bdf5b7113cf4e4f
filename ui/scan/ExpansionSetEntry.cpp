// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionSetEntry.h"

#include <utility>

#include "engine/object/GameObject.h"

// Fills one picker row, either with a set's title and symbol or with a title alone. Titles are
// passed on as localisation keys, and an unset label or image reference is skipped.
void ExpansionSetEntry::SetupExpansion(const catalogue::SetInfo& set,
                                       std::shared_ptr<engine::packages::Sprite> icon) {
    if (content::LocTMP* title = logoTitle.get()) title->SetTextByID(set.setTitle);
    if (engine::Image* image = logoImg.get()) {
        // The null test has to come before the move below, which empties icon.
        image->gameObject().SetActive(icon != nullptr);
        image->SetSprite(std::move(icon));
    }
}

void ExpansionSetEntry::SetupTitle(const std::string& titleKey) {
    if (engine::Image* image = logoImg.get()) image->gameObject().SetActive(false);
    if (content::LocTMP* title = logoTitle.get()) title->SetTextByID(titleKey);
}
