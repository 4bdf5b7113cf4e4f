// SPDX-License-Identifier: MIT
#include "ui/shell/ConsentPopup.h"

#include "engine/object/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Moves the consent popup between its pages by switching objects on and off; a reference that is
// unset is skipped. inOptions remembers which page a legal text was opened from, so that closing
// the text leads back there. Accepting stores the consent before the pages are hidden.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void ConsentPopup::Start() {
    // Only a popup without a parent is kept across scene loads; a nested one shares its parent's
    // lifetime.
    if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

void ConsentPopup::OpenConsentPopupIntro() {
    inOptions = false;
    Show(BG, true);
    Show(IntroPage, true);
    Show(OptionsPage, false);
}

void ConsentPopup::OpenConsentPopupOptions(bool fromOptions) {
    fromOptionsMenu = fromOptions;
    inOptions = true;
    Show(BG, true);
    Show(OptionsPage, true);
    Show(IntroPage, false);
}

void ConsentPopup::OpenPrivacy() {
    Show(Privacy, true);
    Show(CloseBtn, true);
    Show(IntroPage, false);
    Show(OptionsPage, false);
}

void ConsentPopup::OpenTerms() {
    Show(Terms, true);
    Show(CloseBtn, true);
    Show(IntroPage, false);
    Show(OptionsPage, false);
}

void ConsentPopup::ClosePrivacyTerms() {
    // Both texts are hidden because nothing records which of them was open.
    Show(Privacy, false);
    Show(Terms, false);
    Show(CloseBtn, false);
    if (inOptions)
        OpenConsentPopupOptions(fromOptionsMenu);
    else
        OpenConsentPopupIntro();
}

void ConsentPopup::Close() {
    engine::PlayerPrefs::SetString(kAckConsentKey, "true");
    // Saved at once: a consent that only lives in memory is lost if the app is killed.
    engine::PlayerPrefs::Save();
    Show(BG, false);
    Show(IntroPage, false);
    Show(OptionsPage, false);
}

void ConsentPopup::Cancel() {
    if (fromOptionsMenu) {
        Close();
        return;
    }
    // A cancel on the options page leads back to the intro, which also resets inOptions.
    Show(Privacy, false);
    Show(Terms, false);
    Show(CloseBtn, false);
    OpenConsentPopupIntro();
}
