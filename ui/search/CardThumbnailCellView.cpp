// SPDX-License-Identifier: MIT
#include "ui/search/CardThumbnailCellView.h"

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/base/AsciiText.h"
#include "ui/search/CardViewerLink.h"
#include "ui/search/CurrentLanguage.h"
#include "ui/search/ToggleScanButtonActions.h"

using catalogue::DataRowWrapperExtensions;

namespace {

// Fills one line of the card grid and keeps it current. SetData is the entry: slot by slot it
// finds the card, loads its thumbnail and sets up image, shadow, button and toggle, or blanks the
// slot. The refresh methods later repaint from the line and textures that SetData stored, so
// before it has run they have nothing to show. The images list sets the number of slots; the other
// lists may be shorter, and a part that is absent is skipped. Clicks leave through CardViewerLink.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::shared_ptr<engine::packages::Texture2D> CardThumbnailCellView::LoadThumbnail(
    const catalogue::DataRowWrapper& card) {
    auto* bundles = content::AssetBundleManager::instance();
    auto* database = catalogue::CardDatabase::instance();
    if (!bundles || !database) return nullptr;
    const std::string lang = engine::AsciiLower(ui::search::CurrentLanguageTag());
    const std::string localName = DataRowWrapperExtensions::GetLocalizedImageFileName(card);
    const std::string englishName = DataRowWrapperExtensions::GetEnglishImageFileName(card);
    std::shared_ptr<engine::packages::Texture2D> texture;
    const int newest = database->GetMostRecentSetIndexForSet(card.GetSetId());
    // Goes from the oldest release to the newest and lets later finds overwrite earlier ones, so
    // release outranks language: a picture in the current language at index 0 and an English one
    // at index 2 give the English one. A newest index below 0 skips the loop and gives null.
    for (int i = 0; i <= newest; ++i) {
        const std::string local = catalogue::CardDatabase::ThumbnailPackageName(card.GetSetId(), i, lang);
        const std::string english = catalogue::CardDatabase::ThumbnailPackageName(card.GetSetId(), i, "en");
        // A later release that holds the card replaces what an earlier one gave.
        if (bundles->DoesAssetExist(local, localName)) {
            texture = bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
                local, localName, DataRowWrapperExtensions::GetLocalizedThumbnailFilePath(card));
        } else if (bundles->DoesAssetExist(english, englishName)) {
            texture = bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
                english, englishName, DataRowWrapperExtensions::GetEnglishThumbnailFilePath(card));
        }
    }
    return texture;
}

// Gives null without a list and for slots past its end, as on a last line with fewer cards than
// images.
std::shared_ptr<catalogue::DataRowWrapper> CardThumbnailCellView::CardAt(size_t slot) const {
    if (!scrollerData.cardData || slot >= scrollerData.cardData->size()) return nullptr;
    return (*scrollerData.cardData)[slot];
}

// A slot is blank when it has no card and also when its card has no localized thumbnail path. The
// other methods use this as their guard before they dereference CardAt.
bool CardThumbnailCellView::ShowsCard(size_t slot) const {
    const auto card = CardAt(slot);
    return card && !DataRowWrapperExtensions::GetLocalizedThumbnailFilePath(*card).empty();
}

void CardThumbnailCellView::SetData(const ScrollerData& line) {
    // The same view can be filled again with other cards. Listeners left from the last fill would
    // add up, and one click would open the earlier card too.
    for (const auto& button : buttons)
        if (button) button->onClick.RemoveAllListeners();
    cachedImages.clear();
    scrollerData = line;
    engine::Ref<CardThumbnailCellView> self(this);
    for (size_t i = 0; i < images.size(); ++i) {
        engine::RawImage* image = images[i].get();
        engine::Image* shadow = At(shadows, i);
        engine::Toggle* toggle = At(scanToggle, i);
        engine::Button* button = At(buttons, i);
        auto* actions = toggle ? toggle->GetComponent<ToggleScanButtonActions>() : nullptr;
        if (!ShowsCard(i)) {
            if (image) image->gameObject().SetActive(false);
            if (shadow) shadow->SetEnabled(false);
            // The null entry keeps cachedImages in step with images, so that index i means the
            // same slot in both when RefreshCellView reads them.
            cachedImages.push_back(nullptr);
            if (button) button->gameObject().SetName("Cell");
            if (toggle) {
                if (actions) actions->ClearCard();
                // Switched off without a notification, so that blanking a slot is not taken for
                // the user giving up a card.
                toggle->SetIsOnWithoutNotify(false);
                toggle->gameObject().SetName("CellOwned");
                toggle->gameObject().SetActive(false);
            }
            continue;
        }
        const auto card = CardAt(i);
        auto texture = LoadThumbnail(*card);
        SetActive(At(tarvishTabs, i), false);
        SetActive(At(tarvishIcons, i), false);
        if (actions) actions->Setup(card, this);
        if (image) {
            image->gameObject().SetActive(true);
            image->SetTexture(texture);
            image->SetColor(card->owned() ? ownedColor : unownedColor);
        }
        if (shadow) shadow->SetEnabled(true);
        if (toggle) {
            toggle->gameObject().SetName(kOwnedPrefix + card->CardId());
            toggle->gameObject().SetActive(true);
            // From data, not from the user: no owned or unowned event, no sound.
            toggle->SetIsOnWithoutNotify(card->owned());
        }
        cachedImages.push_back(texture);
        if (button) {
            button->gameObject().SetName(kCellPrefix + card->CardId());
            // The listener holds the card itself, not the slot number, and a checked reference to
            // the cell, so a click after the cell is gone does nothing.
            button->onClick.AddListener([self, card] {
                if (self) self->ClickBehavior(card);
            });
        }
    }
}

// The second bound matters before the first SetData, when there are images but no cached textures
// yet.
void CardThumbnailCellView::RefreshCellView() {
    for (size_t i = 0; i < images.size() && i < cachedImages.size(); ++i)
        if (images[i]) images[i]->SetTexture(cachedImages[i]);
}

// Reads the owned state from the cards at the time of the call, so it can follow a change without
// loading thumbnails again.
void CardThumbnailCellView::RefreshOwnedCardsBrightness() {
    for (size_t i = 0; i < images.size(); ++i)
        if (ShowsCard(i) && images[i]) images[i]->SetColor(CardAt(i)->owned() ? ownedColor : unownedColor);
}

// The tint is done in a pass of its own, so slots without a toggle get it as well.
void CardThumbnailCellView::RefreshOwnedCardsDisplay() {
    RefreshOwnedCardsBrightness();
    for (size_t i = 0; i < images.size(); ++i) {
        engine::Toggle* toggle = At(scanToggle, i);
        if (!ShowsCard(i) || !toggle) continue;
        const bool owned = CardAt(i)->owned();
        toggle->SetIsOnWithoutNotify(owned);
        // The label follows; the card already holds this state, so nothing is saved.
        if (auto* actions = toggle->GetComponent<ToggleScanButtonActions>()) actions->SetToggleState(owned);
    }
}

// With no viewer registered the click has no effect.
void CardThumbnailCellView::ClickBehavior(const std::shared_ptr<catalogue::DataRowWrapper>& card) {
    if (CardViewerLink* viewer = CardViewerLink::Current()) viewer->OpenCard(card);
}
