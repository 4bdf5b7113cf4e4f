// SPDX-License-Identifier: MIT
#include "ui/cardview/TarvishFullCard.h"

#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "content/assets/AssetBundleManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Button.h"
#include "ui/cardview/SavePromoImage.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Runs the two tabs of a card panel and the save of its promotional art. SetTarvishUI starts
// TabChange, which for tab 1 first waits for LoadPromoArt and then animates; transition stays set
// until the end, so a second change is refused meanwhile. SavePromoArtToCameraRoll starts Save,
// which hands the textures of promoImage and promoLogo to the SavePromoImage on the same object.
// The save state is static, so the panels share one save at a time, and EndSave must be reached
// before another can start.
std::shared_ptr<engine::packages::Texture2D> LogoFor(const std::string& tag) {
    const std::string name = TarvishFullCard::kLogoResource + tag;
    auto bytes = engine::Resources::LoadBytes(name);
    if (!bytes) {
        engine::Debug::LogError("No logo resource " + name + ": " + bytes.error());
        return nullptr;
    }
    return std::make_shared<engine::packages::Texture2D>("Tarvish_logo_" + tag, std::move(bytes).value());
}

// Gives null for an unset image, so Save can test the image and its texture in one check.
std::shared_ptr<engine::packages::Texture2D> TextureOf(const engine::Ref<engine::RawImage>& image) {
    return image ? image->texture() : nullptr;
}

}  // namespace

// With the tag "de", "Set_12_DE" becomes "set_12_de", loses "_de" and gives "promo_set_12".
std::string TarvishFullCard::PromoPackageName(const std::string& imageName, const std::string& languageTag) {
    std::string name = engine::AsciiLower(imageName);
    // Only the language's own suffix goes: a tag inside a name ("de" in a set id) stays.
    const std::string suffix = "_" + engine::AsciiLower(languageTag);
    // An empty tag would make the suffix a bare "_" and cut a trailing underscore. The strict size
    // test keeps the start position from wrapping below zero, and a name that is nothing but the
    // suffix stays whole.
    if (!languageTag.empty() && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return "promo_" + name;
}

// Reached from Save when a picture is missing and from OnDisable with a null key, which ends the
// save without a result dialog. The saving dialog closes before the result opens.
void TarvishFullCard::EndSave(const char* resultKey) {
    if (ConfirmDialog* dialog = confirmDialog.get()) dialog->Close();
    confirmDialog = nullptr;
    // Cleared so that disabling the panel later does not end a save that is already over.
    saver = nullptr;
    if (resultKey)
        if (OverlayManager* overlays = OverlayManager::instance())
            overlays->OpenDialog({resultKey}, {ButtonInfo("ui_ok")});
    saving = false;
}

// Gives each selector its array position as idx, which SetTarvishUI compares with the chosen tab.
void TarvishFullCard::Start() {
    for (int i = 0; i < kTabs; ++i)
        if (selections[i]) selections[i]->SetIndex(i);
}

void TarvishFullCard::OnDisable() {
    // The save's routines stop with this object: nothing would end it any more.
    if (saver.get() == this) EndSave(nullptr);
}

// Puts the panel back on tab 0 at once, without the animation of TabChange.
void TarvishFullCard::InitializeTarvishUI(bool, bool) {
    if (auto* composer = gameObject().GetComponent<SavePromoImage>()) composer->ClearImage();
    transition.reset();
    currentSelection = 0;
    for (int i = 0; i < kTabs; ++i) {
        if (selectionOptions[i]) selectionOptions[i]->SetActive(i == 0);
        if (selectionObjs[i]) selectionObjs[i]->SetLocalScale({1, 1, 1});
        if (selectionCanvases[i]) selectionCanvases[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
        if (selections[i]) selections[i]->SetSelectionStateInstantly(i == 0);
    }
    // The same scale at which TabChange leaves the tab it hides.
    if (selectionObjs[1]) selectionObjs[1]->SetLocalScale({0.8f, 0.8f, 0.8f});
    if (promoLogo)
        promoLogo->SetTexture(LogoFor(content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag()));
    if (TarvishUI) TarvishUI->gameObject().SetActive(false);
    if (setInfo) setInfo->gameObject().SetActive(true);
    if (selectionUI) selectionUI->SetActive(false);
    if (unscannedMsg) unscannedMsg->SetActive(false);
    if (setInfoTarvish) setInfoTarvish->SetActive(false);
}

// A request for the current tab, or one made during a change, is dropped and not queued, so
// TabChange gets two different, valid indices.
void TarvishFullCard::SetTarvishUI(int newSelection) {
    if (newSelection == currentSelection || transition) return;
    if (newSelection < 0 || newSelection >= kTabs) return;
    if (newSelection == 1 && promoImage) promoImage->gameObject().SetActive(true);
    for (const auto& selector : selections)
        if (selector) selector->SetSelectionState(newSelection == selector->idx);
    const int from = currentSelection;
    // Set before the animation, so from here on it names the tab being opened.
    currentSelection = newSelection;
    transition = StartRoutine(TabChange(from, newSelection));
}

void TarvishFullCard::EnableSaveButton() {
    if (!saveToCamera) return;
    if (auto* button = saveToCamera->GetComponent<engine::Button>()) button->SetInteractable(true);
    if (auto* group = saveToCamera->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
    }
}

// The set is shared by the panels, so this releases what any of them loaded. It is emptied even
// when there is no bundle manager.
void TarvishFullCard::UnloadPromoArts() {
    auto* bundles = content::AssetBundleManager::instance();
    if (bundles) {
        for (const std::string& name : loadedPromoArts)
            if (!name.empty()) bundles->UnloadAssetBundle(name, false);
    }
    loadedPromoArts.clear();
}

// The name is taken by value because the routine uses it again after the wait, when the caller's
// string could be gone.
engine::Routine TarvishFullCard::LoadPromoArt(std::string package) {
    content::AssetBundleManager* bundles = content::AssetBundleManager::instance();
    if (!bundles) co_return;
    co_await bundles->LoadAssetBundle(package, 1, {}, false);
    // A package that did not load is not recorded for unloading, and the picture stays as it was.
    if (!bundles->IsAssetBundleLoaded(package)) co_return;
    loadedPromoArts.insert(package);
    // The asset inside the package has the same name as the package.
    if (auto art =
            bundles->LoadAssetFromAssetBundle<engine::packages::Texture2D>(package, package, "PromoArt/"))
        if (promoImage) promoImage->SetTexture(std::move(art));
}

engine::Routine TarvishFullCard::TabChange(int from, int to) {
    if (to == 1) {
        if (card) {
            const std::string tag = content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
            const std::string package =
                PromoPackageName(catalogue::DataRowWrapperExtensions::GetLocalizedImageFileName(*card), tag);
            engine::MonoBehaviour* host = loadHost ? loadHost.get() : this;
            // The animation starts only after the load has ended, so a loaded picture is in place
            // when its tab fades in.
            co_await host->StartRoutine(LoadPromoArt(package));
        }
        // Also reached when the load failed or no card is set; Save checks the pictures itself.
        EnableSaveButton();
    }
    if (cardImage) {
        // The image goes without its material during the animation; curMaterial keeps it until it
        // is put back at the end.
        curMaterial = cardImage->material();
        cardImage->SetMaterial(nullptr);
    }
    if (selectionOptions[from]) selectionOptions[from]->SetActive(false);
    if (selectionOptions[to]) selectionOptions[to]->SetActive(true);
    auto scale = [](const engine::Ref<engine::RectTransform>& rect, float s) {
        if (rect) rect->SetLocalScale({s, s, s});
    };
    auto alpha = [](const engine::Ref<engine::CanvasGroup>& group, float a) {
        if (group) group->SetAlpha(a);
    };
    using engine::Mathf::Lerp;
    for (float t = 0; t < kTabChangeTime; t += engine::Time::smoothDeltaTime()) {
        // Runs 1.5 times as fast as k, so the old tab is gone after 0.2 of the 0.3 seconds. At t =
        // 0.1 fast is 0.5 and k about 0.33, so the old tab is at half alpha and the new one at a
        // third.
        const float fast = 1.5f * t / kTabChangeTime;
        const float k = t / kTabChangeTime;
        alpha(selectionCanvases[from], Lerp(1, 0, fast));
        alpha(selectionCanvases[to], Lerp(0, 1, k));
        scale(selectionObjs[from], Lerp(1, 0.8f, curve.Evaluate(engine::Mathf::Clamp01(fast))));
        scale(selectionObjs[to], Lerp(1.1f, 1, curve.Evaluate(engine::Mathf::Clamp01(k))));
        co_await engine::NextFrame{};
    }
    // The loop stops before drawing the final step, so the exact end values are set here.
    alpha(selectionCanvases[from], 0);
    alpha(selectionCanvases[to], 1);
    scale(selectionObjs[from], 0.8f);
    scale(selectionObjs[to], 1);
    if (cardImage) cardImage->SetMaterial(curMaterial);
    // Lets SetTarvishUI accept the next change.
    transition.reset();
}

void TarvishFullCard::SetActiveTarvishUI(bool isOn) {
    StartRoutine(Fade(isOn));
}

engine::Routine TarvishFullCard::Fade(bool isOn) {
    const float from = isOn ? 0.0f : 1.0f;
    const float to = isOn ? 1.0f : 0.0f;
    auto apply = [&](float a) {
        // Loops over pointers to the members, so the references are not copied; unset groups are
        // skipped.
        for (const auto* group : {&TarvishUI, &setInfo, &setInfoTarvishGroup})
            if (*group) (*group)->SetAlpha(a);
    };
    for (float t = 0; t < kFadeTime; t += engine::Time::smoothDeltaTime()) {
        apply(engine::Mathf::Lerp(from, to, t / kFadeTime));
        co_await engine::NextFrame{};
    }
    apply(to);
}

void TarvishFullCard::SavePromoArtToCameraRoll() {
    // The flag is static, so a save begun by another panel blocks this one too.
    if (saving) return;
    saving = true;
    // Lets OnDisable recognise the panel whose routine would stop halfway.
    saver = this;
    // Opened without buttons; EndSave closes it.
    if (OverlayManager* overlays = OverlayManager::instance())
        confirmDialog = overlays->OpenDialog({kSavingKey}, {});
    StartRoutine(Save());
}

// Only the failure path ends the save here. Otherwise it is still running when this routine
// returns, and the composer has to end it.
engine::Routine TarvishFullCard::Save() {
    co_await engine::Seconds{1};
    auto* composer = gameObject().GetComponent<SavePromoImage>();
    const auto art = TextureOf(promoImage);
    const auto logo = TextureOf(promoLogo);
    // Without either picture there is nothing sound to store; the save ends as a failure instead of
    // leaving the saving dialog up for good.
    if (!composer || !art || !logo || art->width() <= 0 || logo->width() <= 0) {
        engine::Debug::LogError("The promotional art cannot be saved: its art or logo is missing");
        EndSave(kSaveFailedKey);
        co_return;
    }
    // Must come before SetBackgroundImage, which composes at once and needs the watermark.
    composer->waterMark = logo;
    composer->SetBackgroundImage(art);
    composer->SaveImageToDevice();
}
