// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardScroller.h"

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/browse/CatalogueSprites.h"
#include "ui/cardview/FeaturedCardManager.h"
#include "ui/cardview/FullCardOverlayManager.h"
#include "ui/cardview/LumoShaderMaterialManager.h"
#include "ui/cardview/TarvishFullCard.h"
#include "ui/kit/SFXManager.h"
#include "ui/search/CurrentLanguage.h"
#include "ui/search/GoalBarLink.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/widgets/DragToSelect.h"
#include "ui/widgets/MatchSize.h"

using catalogue::DataRowWrapper;
using catalogue::DataRowWrapperExtensions;

namespace {

// Pages a list of cards through three slots and loads their images. Setup binds the slots and
// calls SetCardData, which fills all three when no direction is set; for a page change the
// direction is set first, and SetCardData then moves two pictures along and fills one slot. Each
// filling goes through SetupFullCard, which starts LoadFullCardImage as a routine, and the result
// comes back through SetCardTextureByName, which finds its slot by curImageFilename. That name
// therefore has to travel with the picture when slots change places, and it also decides which
// package is unloaded.
std::shared_ptr<const engine::Material> MaterialFor(const DataRowWrapper& card) {
    const LumoShaderMaterialManager* materials = LumoShaderMaterialManager::instance();
    return materials ? materials->GetMaterial(DataRowWrapperExtensions::GetShaderMaterialName(card))
                     : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// The owned marks are set as the grid binds its toggles: no change event and no sound; ownership
// changes only from the user's own press.
void SetMark(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

bool FullCardScroller::IsFeatured(const std::string& imageName) {
    const FeaturedCardManager* featured = FeaturedCardManager::instance();
    return featured && featured->IsCardFeatured(imageName);
}

// Setup stores the index as given and SetCardData corrects it later, so the range is checked here
// too.
std::shared_ptr<DataRowWrapper> FullCardScroller::MiddleCard() const {
    if (cardList.empty() || cardListIndex < 0 || cardListIndex >= static_cast<int>(cardList.size()))
        return nullptr;
    return cardList[static_cast<std::size_t>(cardListIndex)];
}

// Copies the separate left, middle and right fields into slot records, so that the other methods
// can handle a slot without knowing its side. This has to come before SetCardData, which writes
// through the records.
void FullCardScroller::Setup(const catalogue::DataRowWrapperList& list, int index) {
    left.image = leftImage;
    left.loading = leftLoadingAnim;
    left.setIcon = leftSetIcon;
    left.setText = leftSetText;
    left.scanMark = leftScanMarkButton;
    right.image = rightImage;
    right.loading = rightLoadingAnim;
    right.setIcon = rightSetIcon;
    right.setText = rightSetText;
    right.scanMark = rightScanMarkButton;
    middle.image = middleImage;
    middle.loading = middleLoadingAnim;
    middle.setIcon = middleSetIcon;
    middle.setText = middleSetText;
    middle.scanMark = middleScanMarkButton;
    cardList = list;
    cardListIndex = index;
    // Clearing the direction makes SetCardData fill every slot from the new list; a leftover one
    // would shift in pictures of the earlier list and step away from the chosen card.
    direction = FullCardSlots::kNone;
    if (_onFullCardAudio)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onFullCardAudio);
    SetCardData();
    // With one card all three slots hold index 0, so dragging is switched off.
    if (dragObj) dragObj->SetActiveState(cardList.size() != 1);
}

// Only records the direction; nothing moves until SetCardData runs. The value is kept afterwards,
// so each further SetCardData call steps again until another direction is set.
void FullCardScroller::SetScrollDirection(int newDirection, bool withSwipeAudio) {
    if (withSwipeAudio && _onSwipeAudioClip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onSwipeAudioClip);
    direction = newDirection;
}

// The file name is copied with the texture so that a download still running for this picture
// reaches the slot it has moved to, and the loading animation's state goes along. The set text is
// not copied; Shift sets it again from the card.
void FullCardScroller::TakeOver(FullCardRawImageUtil& to, const FullCardRawImageUtil& from) {
    to.curImageFilename = from.curImageFilename;
    if (to.image && from.image) {
        to.image->SetTexture(from.image->texture());
        to.image->SetMaterial(from.image->material());
    }
    if (to.loading && from.loading) to.loading->SetActive(from.loading->activeSelf());
    SetMark(to.scanMark, IsOn(from.scanMark));
    if (to.setIcon && from.setIcon) {
        to.setIcon->SetSprite(from.setIcon->sprite());
        to.setIcon->gameObject().SetActive(from.setIcon->gameObject().activeSelf());
    }
}

void FullCardScroller::SetSetText(FullCardRawImageUtil& slot, const DataRowWrapper& card) {
    const auto* database = catalogue::CardDatabase::instance();
    const auto info = database ? database->GetSetInfo(card.GetSetId()) : nullptr;
    if (slot.setText && info) slot.setText->SetTextByID(info->setTitle);
}

// Has to run before TakeOver overwrites the slot's file name. With two cards, left and right hold
// the same one, so the card leaving a slot is still on view and its package stays. The name is
// lowered to match the one used for loading.
void FullCardScroller::Recycle(FullCardRawImageUtil& slot) {
    if (slot.curImageFilename.empty() || IsFeatured(slot.curImageFilename) ||
        !FullCardSlots::UnloadsRecycled(static_cast<int>(cardList.size())))
        return;
    if (auto* bundles = content::AssetBundleManager::instance())
        bundles->UnloadAssetBundle(engine::AsciiLower(slot.curImageFilename), false);
}

// The slot keeps its former texture, with the loading animation on, until a thumbnail or the full
// image replaces it.
void FullCardScroller::Fill(FullCardRawImageUtil& slot, const DataRowWrapper& card) {
    if (slot.image) slot.image->SetMaterial(MaterialFor(card));
    SetupFullCard(slot, card, IsFeatured(DataRowWrapperExtensions::GetLocalizedImageFileName(card)));
}

// The order matters: the recycled slot must copy the middle before the middle is overwritten, and
// the middle must copy the incoming slot before that one is filled anew. Paging next from index 1
// of 5, left drops card 0 and takes card 1, the middle takes card 2 and right is filled with card
// 3.
void FullCardScroller::Shift(FullCardRawImageUtil& recycled, FullCardRawImageUtil& incoming,
                             const DataRowWrapper& leaving, const DataRowWrapper& arriving,
                             const DataRowWrapper& fresh) {
    Recycle(recycled);
    TakeOver(recycled, middle);
    SetSetText(recycled, leaving);
    TakeOver(middle, incoming);
    ShowScannedEffect(IsOn(middle.scanMark));
    SetSetText(middle, arriving);
    Fill(incoming, fresh);
}

void FullCardScroller::ShowScannedEffect(bool on) {
    SetActive(scannedEffect, on);
}

void FullCardScroller::SetCardData() {
    const int n = static_cast<int>(cardList.size());
    if (n == 0) return;
    // A list shorter than the index it was opened at starts from its first card.
    if (cardListIndex < 0 || cardListIndex >= n) cardListIndex = 0;
    // Neighbours are worked out before and after the step: the old indexes name cards already in
    // the slots, the new ones the card to load. Paging back from 0 of 5, the middle becomes 4 and
    // the fresh left card is 3.
    const FullCardSlots::Indexes old = FullCardSlots::At(cardListIndex, n);
    cardListIndex = FullCardSlots::Step(cardListIndex, n, direction);
    const FullCardSlots::Indexes now = FullCardSlots::At(cardListIndex, n);
    auto card = [this](int i) -> const DataRowWrapper& { return *cardList[static_cast<std::size_t>(i)]; };
    if (direction == FullCardSlots::kNext) {
        Shift(left, right, card(old.middle), card(old.right), card(now.right));
    } else if (direction == FullCardSlots::kPrevious) {
        Shift(right, left, card(old.middle), card(old.left), card(now.left));
    } else {
        // The middle slot comes first, so its image is requested before its neighbours'.
        for (auto [slot, index] :
             {std::pair{&middle, now.middle}, std::pair{&right, now.right}, std::pair{&left, now.left}}) {
            const DataRowWrapper& shown = card(index);
            SetupFullCard(*slot, shown,
                          IsFeatured(DataRowWrapperExtensions::GetLocalizedImageFileName(shown)));
            if (slot->image) slot->image->SetMaterial(MaterialFor(shown));
        }
        ShowScannedEffect(card(now.middle).owned());
    }
    if (tarvishUI) {
        tarvishUI->card = cardList[static_cast<std::size_t>(cardListIndex)];
        tarvishUI->InitializeTarvishUI(false, false);
    }
}

void FullCardScroller::SetupFullCard(FullCardRawImageUtil& slot, const DataRowWrapper& card, bool featured) {
    auto* database = catalogue::CardDatabase::instance();
    auto* bundles = content::AssetBundleManager::instance();
    const auto info = database ? database->GetSetInfo(card.GetSetId()) : nullptr;
    const auto* owned = catalogue::PlayerCardsOwned::instance();
    // A featured card's mark is looked up in PlayerCardsOwned by set and number; if the set info
    // or that store is absent, the row's own flag is used.
    SetMark(slot.scanMark,
            featured && info && owned ? owned->IsCardOwned(info->setId, card.CardNumber()) : card.owned());
    if (info) {
        if (slot.setIcon) {
            auto icon = ui::browse::SetIcon(*info);
            slot.setIcon->SetSprite(icon);
            slot.setIcon->gameObject().SetActive(icon != nullptr);
        }
        if (slot.setText) slot.setText->SetTextByID(info->setTitle);
    }
    FullCardOverlayManager* host = FullCardOverlayManager::instance();
    // The name is stored before the routine begins, because SetCardTextureByName matches slots by
    // it. The routine gets its own copy of the row, as the reference may be gone when it resumes,
    // and it runs on the overlay manager, not on this object.
    auto start = [&](std::string name) {
        slot.curImageFilename = std::move(name);
        SetActive(slot.loading, true);
        auto row = std::make_shared<DataRowWrapper>(card);
        if (host) host->StartRoutine(LoadFullCardImage(std::move(row)));
    };
    if (!featured && info && database && bundles) {
        const std::string lang = engine::AsciiLower(ui::search::CurrentLanguageTag());
        const std::string localName = DataRowWrapperExtensions::GetLocalizedImageFileName(card);
        const std::string englishName = DataRowWrapperExtensions::GetEnglishImageFileName(card);
        const int newest = database->GetMostRecentSetIndexForSet(info->setId);
        // Only packages already loaded are tried, so no download is awaited here. At each index
        // the current language goes before English, but a lower index wins over language: English
        // at 0 is taken before the localized one at 1. The bound is inclusive, so a newest index
        // of 2 allows three rounds.
        for (int k = 0; k <= newest; ++k) {
            const std::string local = catalogue::CardDatabase::ThumbnailPackageName(info->setId, k, lang);
            const std::string english = catalogue::CardDatabase::ThumbnailPackageName(info->setId, k, "en");
            if (bundles->IsAssetBundleLoaded(local) && bundles->DoesAssetExist(local, localName)) {
                if (slot.image)
                    slot.image->SetTexture(bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
                        local, localName, DataRowWrapperExtensions::GetLocalizedThumbnailFilePath(card)));
                break;
            }
            if (bundles->IsAssetBundleLoaded(english) && bundles->DoesAssetExist(english, englishName)) {
                if (slot.image)
                    slot.image->SetTexture(bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
                        english, englishName, DataRowWrapperExtensions::GetEnglishThumbnailFilePath(card)));
                start(englishName);
                return;
            }
        }
    }
    start(DataRowWrapperExtensions::GetLocalizedImageFileName(card));
}

// Tries the localized package, then the English one. If neither loads, a null texture is still
// handed on, so that the loading animation ends and the failure can be reported.
engine::Routine FullCardScroller::LoadFullCardImage(std::shared_ptr<DataRowWrapper> card) {
    // These references tell after each wait whether the scroller and the bundle manager still
    // exist.
    engine::Ref<FullCardScroller> self(this);
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    engine::Ref<content::AssetBundleManager> manager(bundles);
    const std::string localName = DataRowWrapperExtensions::GetLocalizedImageFileName(*card);
    const std::string local = engine::AsciiLower(localName);
    co_await bundles->LoadAssetBundle(local, 1, {}, false);
    if (!self || !manager) co_return;
    if (manager->IsAssetBundleLoaded(local)) {
        SetCardTextureByName(
            manager->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
                local, localName, DataRowWrapperExtensions::GetLocalizedFullCardFilePath(*card)),
            *card);
        co_return;
    }
    const std::string englishName = DataRowWrapperExtensions::GetEnglishImageFileName(*card);
    const std::string english = engine::AsciiLower(englishName);
    co_await manager->LoadAssetBundle(english, 1, {}, false);
    if (!self || !manager) co_return;
    std::shared_ptr<engine::packages::Texture2D> texture;
    if (manager->IsAssetBundleLoaded(english))
        texture = manager->LoadAssetFromAssetBundle<engine::packages::Texture2D>(
            english, englishName, DataRowWrapperExtensions::GetEnglishFullCardFilePath(*card));
    SetCardTextureByName(texture, *card);
}

// Slots may have changed cards during the download, so the image goes by name to whichever slots
// want it now. With two cards that can be both sides; a card paged out of view matches none and
// its result is dropped. Both names are accepted because a slot may have been started under the
// English one.
void FullCardScroller::SetCardTextureByName(const std::shared_ptr<engine::packages::Texture2D>& texture,
                                            const DataRowWrapper& card) {
    const std::string english = DataRowWrapperExtensions::GetEnglishImageFileName(card);
    const std::string local = DataRowWrapperExtensions::GetLocalizedImageFileName(card);
    for (FullCardRawImageUtil* slot : {&middle, &right, &left}) {
        if (slot->curImageFilename != english && slot->curImageFilename != local) continue;
        if (texture) {
            if (slot->image) slot->image->SetTexture(texture);
        } else if (slot == &middle) {
            // A failure is reported for the middle card only, so a neighbour that fails to load
            // raises no dialog.
            if (OverlayManager* overlays = OverlayManager::instance())
                overlays->OpenDialog({kDownloadFailedKey}, {ButtonInfo{"ui_ok"}});
        }
        SetActive(slot->loading, false);
    }
}

// Expects the toggle to have flipped already: its state is the new ownership, which is then
// carried to the store, the row, the menu and the effect.
void FullCardScroller::ToggleCurrentCardScan() {
    const auto row = MiddleCard();
    if (!row) return;
    const bool on = IsOn(middle.scanMark);
    if (auto* owned = catalogue::PlayerCardsOwned::instance()) {
        if (on)
            owned->AcquireCard(row->GetSetId(), row->CardNumber());
        else
            owned->RemoveAcquiredCard(row->GetSetId(), row->CardNumber());
        owned->SaveCardsOwned();
    }
    row->SetOwnedQuantity(on ? 1 : 0);
    if (auto* menus = MenuManager::instance()) menus->RepopulateSetButtons();
    ShowScannedEffect(on);
    // The set view's bar moves only for a card among those its last query counted, and holds the input
    // back itself while it animates; with no bar on screen nothing may stay blocked.
    GoalBarLink* goalBar = GoalBarLink::Current();
    if (goalBar && goalBar->IsGoalBarShown()) {
        goalBar->UpdateCurrGoalProgress(on, *row);
    } else if (OverlayManager* overlays = OverlayManager::instance()) {
        overlays->SetInputBlocker(false);
    }
}

// Paging unloads only the card that leaves, so the packages of the cards still in the slots are
// let go here. Featured ones are kept, as in Recycle.
void FullCardScroller::UnloadFullCards() {
    auto* bundles = content::AssetBundleManager::instance();
    if (!bundles) return;
    for (const FullCardRawImageUtil* slot : {&left, &right, &middle})
        if (!slot->curImageFilename.empty() && !IsFeatured(slot->curImageFilename))
            bundles->UnloadAssetBundle(engine::AsciiLower(slot->curImageFilename), false);
    TarvishFullCard::UnloadPromoArts();
}

// The side slots are sized on the first frame seen dragging; sizeSet then stays true, so later
// frames return at once.
void FullCardScroller::Update() {
    if (sizeSet || !dragObj || !dragObj->isDragging()) return;
    if (leftMatchSize) leftMatchSize->SetRect();
    if (rightMatchSize) rightMatchSize->SetRect();
    sizeSet = true;
}
