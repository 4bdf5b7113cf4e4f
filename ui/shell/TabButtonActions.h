// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/routine/MonoBehaviour.h"

// What the three tab buttons do. The web configuration can switch the search and the scanner off; their
// tabs then offer a restart instead.
class TabButtonActions : public engine::MonoBehaviour {
  public:
    static constexpr const char* kFirstChangeTabScanKey = "FirstChangeTabScan";

    engine::AudioSource::Clip _tabClickAudioClip;
    engine::AudioSource::Clip _onDialogConfirmAudioClip;
    engine::AudioSource::Clip _onDialogCancelAudioClip;

    void GoToSearchMenu();
    void GoToBrowseMenu();
    void GoToScanMenu();

  private:
    // Only the exact text "True" switches a feature off.
    static bool FeatureDisabled(const char* configKey);
    void OpenFeatureDisabledDialog();
};
