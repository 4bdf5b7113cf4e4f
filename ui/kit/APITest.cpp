// SPDX-License-Identifier: MIT
#include "ui/kit/APITest.h"

#include <string>

#include "ui/kit/PlinderNativeAPI.h"

// Asks the native bridge for the four safe-area values once, at start, and writes each after its
// name, skipping labels that are not set.
void APITest::Start() {
    PlinderNativeAPI::Instance()->api().RequestSafeScreenArea(top, bottom, left, right);
    auto show = [](const engine::Ref<engine::Text>& label, const char* name, int value) {
        if (label) label->SetText(name + std::to_string(value));
    };
    show(topText, "Top : ", top);
    show(bottomText, "Bottom : ", bottom);
    show(leftText, "Left : ", left);
    show(rightText, "Right : ", right);
}
