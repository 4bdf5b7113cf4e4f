// SPDX-License-Identifier: MIT
#include "ui/widgets/ExpandableTabSetHieght.h"
#include "engine/object/GameObject.h"

void ExpandableTabSetHieght::Start() {
    StartRoutine(TakeHeight());
}

engine::Routine ExpandableTabSetHieght::TakeHeight() {
    exTab = GetComponent<ExpandableTab>();
    if (!layoutGroup) co_return;
    startHeightY = layoutGroup->preferredHeight();
    // Waiting for the height to change would never end for a grid whose height is already final; the
    // height after the first layout pass is the one wanted either way.
    co_await engine::EndOfFrame{};
    if (layoutGroup && exTab) exTab->finalHeight = layoutGroup->preferredHeight() + exTab->initialHeight;
}
