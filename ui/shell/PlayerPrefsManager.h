// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/singletons/MonoSingleton.h"

// Typed access to the preferences other screens read; saves the preferences store when the app is sent
// to the background and when it quits.
class PlayerPrefsManager : public MonoSingleton<PlayerPrefsManager> {
  public:
    const std::string YMKey = "youngsterMode";
    const std::string SCFKey = "scannedCardFilter";
    const std::string STPKey = "scanTipPopup";

    // Writes do not save; Save does.
    int youngsterMode() const;
    void SetYoungsterMode(int value);
    int scannedCardFilter() const;
    void SetScannedCardFilter(int value);
    int scanTipPopup() const;
    void SetScanTipPopup(int value);
    void Save();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
