// SPDX-License-Identifier: MIT
#include "ui/search/SearchToggleGroup.h"

#include "engine/object/GameObject.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/TogglePress.h"

// Keeps the mark and the search indicator in step with how many toggles are on, and switches the
// whole group at once. The mark starts hidden, as nothing has been counted.
void SearchToggleGroup::Start() {
    if (toggleAllTarget) toggleAllTarget->SetActive(false);
}

void SearchToggleGroup::UpdateToggle() {
    numActiveToggles = 0;
    // Counted afresh each time, so repeated calls cannot make the number drift.
    for (const auto& toggle : toggleOptions)
        if (toggle && toggle->isOn()) ++numActiveToggles;
    if (toggleAllTarget) toggleAllTarget->SetActive(numActiveToggles > 0);
    if (searchIndicator) searchIndicator->SetToggleIndicator();
}

void SearchToggleGroup::ToggleAll() {
    bool anyOn = false;
    // Settled before anything changes: with 2 of 5 toggles on, anyOn is true and all 5 go off.
    for (const auto& toggle : toggleOptions) anyOn = anyOn || (toggle && toggle->isOn());
    for (const auto& toggle : toggleOptions) {
        if (!toggle) continue;
        TogglePress* press = toggle->GetComponent<TogglePress>();
        if (press) press->SetDoPlaySFX(false);
        toggle->SetIsOn(!anyOn);
        if (press) press->SetDoPlaySFX(true);
    }
    const auto& clip = anyOn ? _onToggleFalseAudioClip : _onToggleTrueAudioClip;
    if (clip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(clip);
    UpdateToggle();
}
