// SPDX-License-Identifier: MIT
#include "ui/widgets/CanvasLetterbox.h"

#include "engine/object/GameObject.h"

// Switches on each bar panel that is set; an unset one is skipped.
void CanvasLetterbox::Start() {
    for (const auto& panel : {top, bottom, right, left})
        if (panel) panel->gameObject().SetActive(true);
}
