// SPDX-License-Identifier: MIT
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Holds the registered toggles in order of registration, without duplicates, and enforces the
// choice among them by calling their setters. Those setters call back into the group, so the loops
// run over the separate list from Live(), which stays intact if a listener registers or
// unregisters a toggle. The state is checked at start and on each enable.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle no longer exists are cleared out on the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : Live()) {
        if (t == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Live()) {
        if (t->isOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    // Toggle::Set() turns the last toggle back on while switching off is forbidden, so the rule is
    // lifted for the loop and restored afterwards.
    allowSwitchOff_ = true;
    for (Toggle* t : Live()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    const auto live = Live();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !live.empty()) {
        live.front()->SetIsOn(true);
        // Toggle::Set() leaves the group out while the group is not active and enabled; this call
        // covers that case.
        NotifyToggleOn(*live.front());
    }
    const auto on = ActiveToggles();
    // With several on, the one registered first stays on.
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* p = t.get()) out.push_back(p);
    }
    return out;
}

}  // namespace engine
