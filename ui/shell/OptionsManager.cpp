// SPDX-License-Identifier: MIT
#include "ui/shell/OptionsManager.h"

#include <algorithm>
#include <cctype>

#include "content/config/ConfigService.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/device/OpenURL.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/ConsentPopup.h"
#include "ui/shell/OptionsTitles.h"
#include "ui/shell/OverlayManager.h"

namespace {

// Switches between the options pages and opens the outside links. OpenOptionSubmenu is the one
// path for page changes, forward and back: it locks the floating button, sets the title and the
// full-screen flag, and starts a fade out and a fade in that run side by side. CurrentMenu tells
// CloseMenu whether to go back or close the overlay, and OnDisable which page to leave visible.
// Link addresses come from the config service first, with built-in defaults behind it.
std::string ConfigValue(const char* key) {
    content::ConfigService* config = content::ConfigService::instance();
    return config ? config->GetValue(key, "") : std::string();
}

void PlayClip(const engine::AudioSource::Clip& clip) {
    if (SFXManager* sfx = SFXManager::instance()) sfx->Play(clip);
}

}  // namespace

void OptionsManager::Start() {
    m_animator = GetComponent<engine::Animator>();
    for (const auto& page : optSubmenu) {
        if (!page) continue;
        SetPageLive(*page, false);
        SetPageAlpha(*page, 0);
    }
    // The main page is not touched by the loop above, so it stays visible as the first current
    // page.
    currentMenu = optMainMenu;
}

void OptionsManager::OnDisable() {
    if (engine::Button* button = floatingBtn.get()) button->SetInteractable(true);
    // A copy, so that the main page can join the loop without being added to optSubmenu itself.
    std::vector<engine::Ref<engine::GameObject>> pages = optSubmenu;
    pages.push_back(optMainMenu);
    for (const auto& page : pages) {
        if (!page) continue;
        const bool shown = page == currentMenu.get();
        SetPageLive(*page, shown);
        SetPageAlpha(*page, shown ? 1.f : 0.f);
    }
}

void OptionsManager::SetPageLive(engine::GameObject& page, bool live) {
    // A page without a scroll rect or canvas group is passed over for that part. Blocking raycasts
    // matters because the pages lie on top of each other: a transparent page that still blocked
    // them would catch clicks meant for the visible one.
    if (auto* scroll = page.GetComponent<engine::ScrollRect>()) scroll->SetEnabled(live);
    if (auto* group = page.GetComponent<engine::CanvasGroup>()) {
        group->SetInteractable(live);
        group->SetBlocksRaycasts(live);
    }
}

void OptionsManager::SetPageAlpha(engine::GameObject& page, float alpha) {
    if (auto* group = page.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void OptionsManager::OpenOptionSubmenu(engine::GameObject& newMenu) {
    if (engine::Button* button = floatingBtn.get()) {
        // Locked until FadeInSubmenu finishes, so a second close cannot start while the page is
        // still changing.
        button->SetInteractable(false);
        button->onClick.RemoveAllListeners();
    }
    // Sub-pages are built inactive. Once opened they stay active, and later hiding works through
    // alpha and input alone.
    newMenu.SetActive(true);
    if (content::LocTMP* title = mainTitleText.get())
        if (auto* titles = newMenu.GetComponent<OptionsTitles>()) title->SetTextByID(titles->menuTitle);
    // Set, not flipped: the full-screen look belongs to every sub-page and never to the main page, however
    // the pages were reached.
    if (engine::Animator* animator = m_animator.get())
        animator->SetBool("OpenFullScreen", &newMenu != optMainMenu.get());
    // Must come before currentMenu is replaced below, because the page to fade out is the old one.
    if (currentMenu) StartRoutine(FadeOutSubmenu(currentMenu));
    StartRoutine(FadeInSubmenu(&newMenu));
    currentMenu = &newMenu;
}

engine::Routine OptionsManager::FadeInSubmenu(engine::Ref<engine::GameObject> page) {
    if (!page) co_return;
    SetPageLive(*page, true);
    // Alpha follows elapsed time, not a frame count: with a duration of 0.2, 0.05 seconds give
    // 0.25. The page is checked again after each wait, as it may have been destroyed meanwhile. A
    // duration of 0 skips the loop, and the line after it sets full alpha.
    for (float t = 0; t < fadeInDuration; t += engine::Time::smoothDeltaTime()) {
        if (!page) co_return;
        SetPageAlpha(*page, t / fadeInDuration);
        co_await engine::NextFrame{};
    }
    if (page) SetPageAlpha(*page, 1);
    if (engine::Button* button = floatingBtn.get()) button->SetInteractable(true);
}

engine::Routine OptionsManager::FadeOutSubmenu(engine::Ref<engine::GameObject> page) {
    if (!page) co_return;
    // Input goes at once, before the fade, so the outgoing page cannot be clicked while it is
    // still partly visible.
    SetPageLive(*page, false);
    for (float t = 0; t < fadeOutDuration; t += engine::Time::smoothDeltaTime()) {
        if (!page) co_return;
        SetPageAlpha(*page, 1 - t / fadeOutDuration);
        co_await engine::NextFrame{};
    }
    if (page) SetPageAlpha(*page, 0);
}

void OptionsManager::CloseMenu() {
    // On the main page, closing closes the whole overlay. On a sub-page it hides the extra image
    // and returns to the main page through the usual page change.
    if (currentMenu == optMainMenu.get()) {
        if (OverlayManager* overlays = o_manager.get()) overlays->CloseOverlay();
        PlayClip(_onCloseMenuAudioClip);
        return;
    }
    if (engine::GameObject* extra = ExtraImage.get()) extra->SetActive(false);
    if (engine::GameObject* main = optMainMenu.get()) OpenOptionSubmenu(*main);
    PlayClip(_onCloseSubMenuAudioClip);
}

void OptionsManager::ShowExtraImage() {
    if (engine::GameObject* extra = ExtraImage.get()) extra->SetActive(true);
}

void OptionsManager::ResetOptionSubmenuPos(engine::GameObject& page) {
    page.transform().SetLocalPosition({0, 0, 0});
}

std::string OptionsManager::PrivacyURL() const {
    std::string url = ConfigValue("privacy");
    return url.empty() ? defaultPrivacy : url;
}

std::string OptionsManager::TOUURL() const {
    std::string url = ConfigValue("tou");
    return url.empty() ? defaultTOU : url;
}

std::string OptionsManager::SupportURL() const {
    // A configured address wins. Otherwise French, Spanish, Italian and German get their own help
    // pages, and other languages, or no localization manager, get the default.
    std::string url = ConfigValue("support");
    if (!url.empty()) return url;
    std::string language;
    if (content::LocalizationManager* loc = content::LocalizationManager::instance())
        language = loc->GetCurrentLanguage();
    // Lower-cased so that "FR" matches "fr". The unsigned char parameter is needed because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (language == "fr" || language == "es" || language == "it" || language == "de")
        return std::string(kHelpCentre) + "/hc/" + language + "/categories/360001373091";
    return defaultSUPPORT;
}

void OptionsManager::OpenPrivacyURL() {
    engine::OpenURL::Open(PrivacyURL());
}

void OptionsManager::OpenTOU() {
    engine::OpenURL::Open(TOUURL());
}

void OptionsManager::OpenSupport() {
    engine::OpenURL::Open(SupportURL());
}

void OptionsManager::OpenConsent() {
    core::LoadingCoordinator* coordinator = core::LoadingCoordinator::instance();
    // Each step may yield null, and then nothing opens.
    engine::GameObject* popupObject = coordinator ? coordinator->consentPopup() : nullptr;
    if (auto* popup = popupObject ? popupObject->GetComponent<ConsentPopup>() : nullptr)
        popup->OpenConsentPopupOptions(true);
}
