// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"

// The actions of the debug panel's buttons.

// Restarts with every content package unloaded, once the catalogue, the content manager and the screen
// stack are all there.
class DebugClearAssetBundles : public engine::Component {
  public:
    void ClearAssetBundles();
};

class DebugClearPlayerPrefs : public engine::Component {
  public:
    // The next start is a first launch.
    void ClearAllPrefs();
    void ClearPrefByName(const std::string& keyName);
};

// Keeps its object out of sight: it deactivates the object whenever it wakes or is enabled.
class DisableOnNonDebugBuilds : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
};

// Empties the owned cards, both current and ever-owned.
class DebugClearPlayerSave : public engine::Component {
  public:
    void ClearPlayerSave();
};

class DebugAcquireAllCards : public engine::Component {
  public:
    void AcquireAllCards();
};

// Marks where the card-on-click switch sat; it has no behaviour.
class DebugAcquireCardOnClick : public engine::Component {};

// Stores a date text that nothing reads: release gating always takes the current time.
class ModifyDate : public engine::Component {
  public:
    static constexpr const char* kOverrideDateKey = "OverrideDate";
    void OnUpdateModifyDate(const std::string& value);
};
