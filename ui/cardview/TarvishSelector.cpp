// SPDX-License-Identifier: MIT
#include "ui/cardview/TarvishSelector.h"

#include <cmath>
#include <limits>

#include "engine/time/FrameClock.h"

// Drives the text colour and underline of a tab header. Start waits until the text has a width,
// derives the full underline width from it and sets the first state. Later changes are instant or
// grow the underline over several frames, and both stop a running growth first, so that an old one
// cannot overwrite the new width.
void TarvishSelector::Start() {
    StartRoutine(SizeUnderline());
}

engine::Routine TarvishSelector::SizeUnderline() {
    // The text has no width until its first layout.
    while (!text || text->preferredWidth() <= std::numeric_limits<float>::min()) co_await engine::NextFrame{};
    // Rounded, plus 10 units of margin: a text 87.6 wide gives 98.
    selectorWidth = static_cast<int>(std::nearbyint(text->preferredWidth())) + 10;
    SetSelectionStateInstantly(idx == 0);
}

void TarvishSelector::SetUnderlineWidth(float width) {
    if (!selectIndicator) return;
    selectIndicator->SetSizeDelta({width, selectIndicator->sizeDelta().y});
}

void TarvishSelector::SetSelectionStateInstantly(bool isOn) {
    StopRoutine(growing_);
    if (text) text->SetColor(isOn ? colorSel : colorUnSel);
    SetUnderlineWidth(isOn ? static_cast<float>(selectorWidth) : 0.0f);
}

void TarvishSelector::SetSelectionState(bool isOn) {
    StopRoutine(growing_);
    if (!isOn) {
        SetSelectionStateInstantly(false);
        return;
    }
    if (text) text->SetColor(colorSel);
    growing_ = StartRoutine(GrowUnderline());
}

engine::Routine TarvishSelector::GrowUnderline() {
    for (float t = 0; t < kGrowTime; t += engine::Time::smoothDeltaTime()) {
        // A smoothstep curve times ten, cut at 1: t = 0.1 gives 0.28, and full width is reached at
        // about 0.2 of the 0.3 seconds.
        const float k = engine::Mathf::Clamp01(10 * (3 * t * t - 2 * t * t * t));
        SetUnderlineWidth(engine::Mathf::Lerp(0, static_cast<float>(selectorWidth), k));
        co_await engine::NextFrame{};
    }
    SetUnderlineWidth(static_cast<float>(selectorWidth));
}
