// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

class OverlayManager;

// The options overlay: a main page and full-screen sub-pages that fade into each other under one title,
// a floating close button, and the links to the legal texts, the support pages and the consent popup.
class OptionsManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kHelpCentre = "https://help.cardcollector.example";

    engine::Ref<OverlayManager> o_manager;
    engine::Ref<engine::GameObject> optMainMenu;
    std::vector<engine::Ref<engine::GameObject>> optSubmenu;
    engine::Ref<content::LocTMP> mainTitleText;
    float fadeOutDuration = 0.2f;
    float fadeInDuration = 0.2f;
    // Not clickable while a page fades in.
    engine::Ref<engine::Button> floatingBtn;
    engine::Ref<engine::GameObject> ExtraImage;
    std::string defaultPrivacy = "https://cardcollector.example/privacy";
    std::string defaultTOU = "https://cardcollector.example/terms";
    std::string defaultSUPPORT = std::string(kHelpCentre) + "/hc/en-us/categories/360001373091";
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> currentMenu;
    engine::AudioSource::Clip _onCloseMenuAudioClip;
    engine::AudioSource::Clip _onCloseSubMenuAudioClip;

    void OpenOptionSubmenu(engine::GameObject& newMenu);
    void CloseMenu();
    void ShowExtraImage();
    void OpenPrivacyURL();
    void OpenTOU();
    void OpenSupport();
    void OpenConsent();
    void ResetOptionSubmenuPos(engine::GameObject& page);

    // The addresses the links open.
    std::string PrivacyURL() const;
    std::string TOUURL() const;
    std::string SupportURL() const;

    engine::Routine FadeOutSubmenu(engine::Ref<engine::GameObject> page);
    engine::Routine FadeInSubmenu(engine::Ref<engine::GameObject> page);

    void Start() override;
    // A page change cut short by the overlay going away ends as if it had finished, so the close
    // button is clickable and the pages are where they should be when it comes back.
    void OnDisable() override;

  private:
    static void SetPageLive(engine::GameObject& page, bool live);
    static void SetPageAlpha(engine::GameObject& page, float alpha);
};
