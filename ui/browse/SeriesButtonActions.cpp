// SPDX-License-Identifier: MIT
#include "ui/browse/SeriesButtonActions.h"

#include "engine/object/GameObject.h"
#include "ui/widgets/ExpandableTab.h"

// Turns on the parent list's rebuild flag for as long as the header's expandable section takes to
// move, then turns it off; Start takes that duration from the ExpandableTab when there is one.
void SeriesButtonActions::Start() {
    if (auto* tab = GetComponent<ExpandableTab>()) duration = tab->duration;
    if (!parentLayout && gameObject().parent())
        parentLayout = gameObject().parent()->GetComponent<::RebuildLayout>();
}

void SeriesButtonActions::RebuildLayout() {
    StartRoutine(RebuildOverTime());
}

engine::Routine SeriesButtonActions::RebuildOverTime() {
    if (parentLayout) parentLayout->rebuild = true;
    co_await engine::Seconds{duration};
    if (parentLayout) parentLayout->rebuild = false;
}
