// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/routine/MonoBehaviour.h"

// The consent popup of the boot scene: an intro page, an options page, the two legal texts, and the
// accept action that stores the consent.
class ConsentPopup : public engine::MonoBehaviour {
  public:
    static constexpr const char* kAckConsentKey = "ackConsent";

    engine::Ref<engine::GameObject> IntroPage;
    engine::Ref<engine::GameObject> OptionsPage;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::GameObject> Privacy;
    engine::Ref<engine::GameObject> Terms;
    engine::Ref<engine::GameObject> CloseBtn;
    bool inOptions = false;
    bool fromOptionsMenu = false;

    void OpenConsentPopupIntro();
    void OpenConsentPopupOptions(bool fromOptionsMenu);
    void OpenPrivacy();
    void OpenTerms();
    void ClosePrivacyTerms();
    // Accept.
    void Close();
    void Cancel();

    void Start() override;
};
