// SPDX-License-Identifier: MIT
#include "ui/shell/LanguageSelect.h"

#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/Restart.h"
#include "ui/widgets/ButtonPress.h"

namespace {

// The running manager's language wins; without a manager the tag comes from the settings, so the
// picker can still find its current option.
std::string CurrentTag() {
    auto* loc = content::LocalizationManager::instance();
    return loc ? loc->GetCurrentLanguage()
               : content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
}

}  // namespace

// Compares tags exactly and returns a copy, so the result does not depend on langLocOptions
// staying unchanged.
LanguageSelect::LanguageOption LanguageSelect::GetLanguageOption(const std::string& tag) const {
    for (const LanguageOption& option : langLocOptions)
        if (option.languageLocID == tag) return option;
    // An empty list gives an empty option, which keeps front() from being called on an empty
    // vector.
    return langLocOptions.empty() ? LanguageOption{} : langLocOptions.front();
}

// Sets currentLanguage first, because the loop below marks the matching entry by it and
// ConfirmLanguage later compares against it. Then it builds one entry per option.
void LanguageSelect::Start() {
    currentLanguage = GetLanguageOption(CurrentTag());
    if (content::LocTMP* display = langDisplay.get())
        display->SetTextByID(currentLanguage.languageResourceID);
    auto* scroll = GetComponent<engine::ScrollRect>();
    // Entries go under the scroll view's content when there is one, otherwise directly under this
    // object.
    engine::GameObject* content =
        scroll && scroll->content() ? &scroll->content()->gameObject() : &gameObject();
    engine::Ref<LanguageSelect> self(this);
    for (const LanguageOption& option : langLocOptions) {
        engine::GameObject* entry = engine::Instantiate(langEntryPrefab, content);
        if (!entry) continue;
        entry->SetName("Language " + option.languageLocID);
        // The listener outlives this loop, so it holds its own copy of the option and a Ref that
        // it checks before use, in case the picker is gone by the time of the press.
        if (auto* button = entry->GetComponentInChildren<engine::Button>(true))
            button->onClick.AddListener([self, option] {
                if (self) self->ConfirmLanguage(option);
            });
        if (auto* label = entry->GetComponentInChildren<content::LocTMP>(true))
            label->SetTextByID(option.languageResourceID);
        // Only the current language's entry gets its pressed art switched on here.
        if (option.languageLocID == currentLanguage.languageLocID)
            if (auto* press = entry->GetComponentInChildren<ButtonPress>(true))
                if (engine::GameObject* art = press->ButtonArt.get()) art->SetActive(true);
    }
}

// Choosing the language already in use does nothing, and without an overlay manager there is no
// way to ask, so nothing changes then either.
void LanguageSelect::ConfirmLanguage(const LanguageOption& option) {
    if (option.languageLocID == currentLanguage.languageLocID) return;
    OverlayManager* overlays = OverlayManager::instance();
    if (!overlays) return;
    auto* loc = content::LocalizationManager::instance();
    // The dialog names the language by its translated text, or by the bare resource ID when there
    // is no manager to translate it.
    const std::string name = loc ? loc->GetString(option.languageResourceID) : option.languageResourceID;
    engine::Ref<LanguageSelect> self(this);
    // Only the "yes" button carries an action; "no" has none, so the language stays as it was.
    overlays->OpenDialog({"ui_language_confirm", name},
                         {ButtonInfo("ui_no"), ButtonInfo("ui_yes", [self, option] {
                              if (self) self->SetLanguage(option);
                          })});
}

// The new tag goes into the settings before the restart scene is loaded, so it is already in place
// when the app starts over.
void LanguageSelect::SetLanguage(const LanguageOption& option) {
    content::LocalizationSettings::instanceOrDefaults()->ChangeLanguage(option.languageLocID);
    RestartGame::LoadRestartScene();
}

// Flips the flag, then loads the active scene again by name, replacing the current one, so that
// its labels are set up anew under the changed flag.
void DebugToggleLocTags::ToggleLocTags() {
    auto settings = content::LocalizationSettings::instanceOrDefaults();
    settings->useLanguageTags = !settings->useLanguageTags;
    if (engine::World* world = engine::World::Current())
        if (engine::Scene* active = world->activeScene())
            (void)world->LoadScene(active->name(), engine::LoadSceneMode::Single);
}
