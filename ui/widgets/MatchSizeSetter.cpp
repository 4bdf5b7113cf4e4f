// SPDX-License-Identifier: MIT
#include "ui/widgets/MatchSizeSetter.h"

// Marks itself done before testing the target, so an unset target is not tried again.
void MatchSizeSetter::Update() {
    if (isSet) return;
    isSet = true;
    if (MatchSize* target = targetObj.get()) target->SetRect();
}
