// SPDX-License-Identifier: MIT
#include "ui/shell/PlayerPrefToggle.h"

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "telemetry/analytics/AnalyticsManager.h"

void PlayerPrefToggle::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (!engine::PlayerPrefs::HasKey(keyName)) {
        engine::PlayerPrefs::SetInt(keyName, freshInstallDefaultState ? 1 : 0);
        engine::PlayerPrefs::Save();
    }
    engine::Toggle* t = toggle.get();
    if (!t) return;
    t->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(keyName, 0) != 0);
    engine::Ref<PlayerPrefToggle> self(this);
    listener_ = t->onValueChanged.AddListener([self](bool value) {
        if (self) self->TogglePref(value);
    });
}

void PlayerPrefToggle::OnDestroy() {
    if (engine::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void PlayerPrefToggle::TogglePref(bool value) {
    // The switch's own state is stored: flipping the stored value would drift from the switch whenever
    // the two disagree (a key changed elsewhere, a change made without telling the listeners).
    const int stored = value ? 1 : 0;
    engine::PlayerPrefs::SetInt(keyName, stored);
    engine::PlayerPrefs::Save();
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->SendAnalyticsEvent(Oxel::Analytics::AnalyticsEventBuilder("toggle_" + keyName, "")
                                          .Add("State", std::to_string(stored))
                                          .Build());
    extraWork.Invoke(value);
}
