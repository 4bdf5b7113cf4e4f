// SPDX-License-Identifier: MIT
#include "ui/widgets/CustomToggleDisplay.h"

// Keeps the display in step with the toggle on the same object: the listener added here passes
// each value change to UpdateToggleDisplay, and the direct call shows the present value, which
// would otherwise wait for the first change.
void CustomToggleDisplay::Start() {
    m_toggle = gameObject().GetComponent<engine::Toggle>();
    m_image = gameObject().GetComponent<engine::Image>();
    engine::Toggle* toggle = m_toggle.get();
    if (!toggle) return;
    engine::Ref<CustomToggleDisplay> self(this);
    toggle->onValueChanged.AddListener([self](bool isOn) {
        if (self) self->UpdateToggleDisplay(isOn);
    });
    UpdateToggleDisplay(toggle->isOn());
}

void CustomToggleDisplay::UpdateToggleDisplay(bool isOn) {
    if (offState) offState->SetActive(!isOn);
    if (onState) onState->SetActive(isOn);
    if (m_image) m_image->SetColor(isOn ? onColor : offColor);
}
