// SPDX-License-Identifier: MIT
#include "ui/shell/OptionsTitles.h"

// A page without a target text shows nothing by itself here.
void OptionsTitles::Start() {
    if (content::LocTMP* target = targetObject.get()) target->SetTextByID(menuTitle);
}
