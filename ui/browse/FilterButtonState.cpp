// SPDX-License-Identifier: MIT
#include "ui/browse/FilterButtonState.h"

void FilterButtonState::Awake() {
    buttonRaycast = GetComponent<engine::Image>();
}

void FilterButtonState::OnEnable() {
    ApplyLook();
}

void FilterButtonState::SetState(bool value) {
    state = value;
    // A button left looking pressable until it is next enabled would offer an empty list.
    if (isActiveAndEnabled()) ApplyLook();
}

void FilterButtonState::ApplyLook() {
    if (buttonRaycast) buttonRaycast->SetRaycastTarget(state);
    if (buttonImage) buttonImage->SetColor(state ? engine::Color::white() : btnDisabledColor);
    if (shadowImage) shadowImage->SetActive(state);
}
