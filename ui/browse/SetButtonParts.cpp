// SPDX-License-Identifier: MIT
#include "ui/browse/SetButtonParts.h"

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/CatalogueLanguage.h"
#include "content/assets/AssetBundleManager.h"
#include "engine/log/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIObjects.h"
#include "ui/browse/CardTally.h"
#include "ui/browse/CatalogueSprites.h"
#include "ui/browse/SetButtonActions.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Loads and draws one set button. LoadSet fetches the set info, waits for the pictures, and then
// sets the layout, the completion frame and the look of the thumbnail packages. The looks share
// the download icon's animator, the update icon and the tint of the art; they are chosen by
// SetupThumbnailState from the packages on hand, or by SetButtonActions from a load's state. Since
// the loading routines can outlive the button, they check a Ref to it after each wait.
void Tint(engine::GameObject* object, engine::Color colour) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->SetColor(colour);
    if (auto* raw = object->GetComponent<engine::RawImage>()) raw->SetColor(colour);
}

}  // namespace

namespace {

// The look asked for last wins, even when two triggers fall in one frame.
void Fire(engine::Animator* icon, const char* trigger) {
    if (!icon) return;
    // A BeginDownload still waiting when FinishDownload is asked for is cleared, so it cannot play
    // afterwards.
    for (const char* other : {SetButtonParts::beginDownloadTrigger, SetButtonParts::finishDownloadTrigger,
                              SetButtonParts::downloadFailedTrigger})
        if (other != trigger) icon->ResetTrigger(other);
    icon->SetTrigger(trigger);
}

}  // namespace

// Owned cards may have changed while the button was hidden; before LoadSet has found the set this
// does nothing.
void SetButtonParts::OnEnable() {
    SetCompleteFrame();
}

engine::Routine SetButtonParts::LoadSet(std::string id, std::string) {
    // The routine runs on the catalogue's object; owned-card changes can destroy the button meanwhile.
    engine::Ref<SetButtonParts> self(this);
    auto* database = catalogue::CardDatabase::instance();
    setInfo = database ? database->GetSetInfo(id) : nullptr;
    if (!setInfo) {
        engine::Debug::Log("Trying to set up UI for sets, but couldn't load set: " + id);
        co_return;
    }
    // The pictures come first: AdjustUI reads the logo's texture and may hide the set icon that
    // LoadPictures shows.
    co_await LoadPictures();
    // The button may be gone after the wait, so none of its members is touched before this check.
    if (!self) co_return;
    AdjustUI();
    // This look comes from the packages on hand; AdoptLoadState runs after it so that a load in
    // progress has the last word.
    SetupThumbnailState();
    isLoaded = true;
    // A load of the set that outlived an earlier button shows on this one.
    if (auto* actions = GetComponent<SetButtonActions>()) actions->AdoptLoadState();
}

engine::Routine SetButtonParts::LoadPictures() {
    engine::Ref<SetButtonParts> self(this);
    // The set and the two picture objects are copied into the routine, so the callbacks and the
    // later requests do not reach through a destroyed button.
    std::shared_ptr<catalogue::SetInfo> set = setInfo;
    engine::Ref<engine::GameObject> logo = logoObject;
    engine::Ref<engine::GameObject> art = buttonObject;
    // Each callback is made apart from its co_await: g++ 12 mishandles a capturing lambda inside one.
    catalogue::SetInfo::Callback<engine::packages::Sprite> showLogo =
        [logo](std::shared_ptr<engine::packages::Sprite> sprite) {
            if (logo)
                if (auto* image = logo->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
        };
    co_await set->GetSetLogo(std::move(showLogo));
    if (!self) co_return;
    if (logoObject) logoObject->SetActive(true);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    catalogue::SetInfo::Callback<engine::packages::Texture2D> showArt =
        [art](std::shared_ptr<engine::packages::Texture2D> texture) {
            if (art)
                if (auto* raw = art->GetComponent<engine::RawImage>()) raw->SetTexture(std::move(texture));
        };
    co_await set->GetButtonImage(std::move(showArt));
    if (!self) co_return;
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    if (engine::Image* icon = expansionIconObj.get()) {
        icon->SetSprite(ui::browse::SetIcon(*set));
        icon->gameObject().SetActive(true);
    }
}

void SetButtonParts::AdjustUI() {
    engine::GameObject* logo = logoObject.get();
    if (logo) {
        auto* image = logo->GetComponent<engine::Image>();
        auto* fitter = logo->GetComponent<engine::AspectRatioFitter>();
        if (image && fitter && image->sprite() && image->sprite()->texture()) {
            // A 400 by 200 logo gives an aspect ratio of 2; the height check avoids dividing by
            // zero.
            const auto& texture = *image->sprite()->texture();
            if (texture.height() > 0)
                fitter->SetAspectRatio(static_cast<float>(texture.width()) /
                                       static_cast<float>(texture.height()));
        }
    }
    if (setInfo && setInfo->isQvt) {
        if (logo && logo->parent()) {
            auto& parent = engine::EnsureRectTransform(*logo->parent());
            // The anchors span the full width at half height, so sizeDelta.x is an offset to that
            // width and is kept, while 235 is the actual height.
            parent.SetAnchorMin({0, 0.5f});
            parent.SetAnchorMax({1, 0.5f});
            parent.SetAnchoredPosition({0, 14});
            parent.SetSizeDelta({parent.sizeDelta().x, 235});
        }
        if (expansionIconObj) expansionIconObj->gameObject().SetActive(false);
    }
    SetCompleteFrame();
}

void SetButtonParts::SetCompleteFrame() {
    if (!setInfo || !completeFrame) return;
    auto rows = ui::browse::QuerySetForScreen(setInfo->setId, "");
    // The tally counts the same rows MarkOwned has just gone through, so this order has to stay.
    ui::browse::MarkOwned(rows.get());
    completeFrame->SetActive(ui::browse::TallyRows(rows.get()).complete());
}

void SetButtonParts::SetupThumbnailState() {
    auto* database = catalogue::CardDatabase::instance();
    auto* assets = content::AssetBundleManager::instance();
    if (!database || !assets) return;
    const int newest = database->GetMostRecentSetIndexForSet(setID);
    if (newest < 0) return;
    const std::string lang = catalogue::CatalogueLanguage::Current();
    // With newest 2 and only package 0 present and current, index 1 is missing and the update look
    // is shown; if package 0 is missing, the loop ends there and the look stays; with all three
    // present and current, the finished look follows.
    for (int i = 0; i <= newest; ++i) {
        const std::string name = catalogue::CardDatabase::ThumbnailPackageName(setID, i, lang);
        // The update check precedes the presence check because a package on hand can still be
        // outdated.
        if (assets->IsAssetBundleUpdateAvailiable(name)) {
            ThumbnailsUpdateActiveState(false);
            return;
        }
        if (assets->IsAssetBundleLoaded(name, true) || assets->IsAssetBundleDownloaded(name, true)) continue;
        // Nothing of the set is here yet: the button keeps its download look.
        if (i > 0) ThumbnailsUpdateActiveState(false);
        return;
    }
    ThumbnailsFinishedActiveState(true);
}

void SetButtonParts::ShowDownloading() {
    // The update look had hidden the download icon, so it is shown again before its animator gets
    // the trigger.
    if (updateIcon && updateIcon->activeSelf()) {
        updateIcon->SetActive(false);
        if (downloadIcon) downloadIcon->gameObject().SetActive(true);
    }
    Fire(downloadIcon.get(), beginDownloadTrigger);
}

void SetButtonParts::ThumbnailsDownloadingState() {
    ShowDownloading();
    if (_startDownloadAudioClip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_startDownloadAudioClip);
}

void SetButtonParts::ActiveLook() {
    Tint(buttonObject.get(), activeColor);
    Tint(logoObject.get(), activeColor);
    if (engine::GameObject* light = highlightObject.get())
        if (auto* image = light->GetComponent<engine::Image>()) {
            // Only the alpha is cleared, so the highlight keeps its colour while becoming
            // invisible.
            engine::Color c = image->color();
            c.a = 0;
            image->SetColor(c);
        }
}

void SetButtonParts::ThumbnailsUpdateActiveState(bool) {
    ActiveLook();
    if (downloadIcon) downloadIcon->gameObject().SetActive(false);
    if (updateIcon) updateIcon->SetActive(true);
}

void SetButtonParts::ThumbnailsFinishedActiveState(bool immediate) {
    ActiveLook();
    if (!downloadIcon) return;
    // The immediate form hides the icon at once; the other leaves it visible so that the finish
    // animation can play.
    if (immediate)
        downloadIcon->gameObject().SetActive(false);
    else
        Fire(downloadIcon.get(), finishDownloadTrigger);
}

void SetButtonParts::DownloadFailedState() {
    Fire(downloadIcon.get(), downloadFailedTrigger);
    OpenDownloadFailedDialog();
}

void SetButtonParts::OpenDownloadFailedDialog() {
    if (OverlayManager* overlays = OverlayManager::instance())
        overlays->OpenDialog({"ui_failed_download"}, {ButtonInfo("ui_ok")});
}

void SetButtonParts::SetDownloadProgress(float currentProgress) {
    // The value goes straight to the fill, where 0 is empty and 1 is full.
    if (downloadFill) downloadFill->SetFillAmount(currentProgress);
}
