// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Clicks and both public setters end in Set(), which settles the new state with the group before
// it updates the graphic and tells listeners. JoinGroup() handles membership: the toggle is
// registered only while active, and disabling it unregisters it but keeps group_, so enabling it
// again rejoins the same group.
void Toggle::SetGroup(ToggleGroup* group) {
    JoinGroup(group, true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    JoinGroup(group_.get(), false);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // The state changes before the group is asked, so AnyTogglesOn() answers for the situation
    // after the change. It also lets toggles that the group now turns off see this one on and stay
    // off.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that must keep one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowState();
    // A refused switch-off has set isOn_ back to true while value is false, so the listeners hear
    // nothing.
    if (notify && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::JoinGroup(ToggleGroup* group, bool remember) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    if (remember) group_ = group;
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on turns the others in the group off.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
