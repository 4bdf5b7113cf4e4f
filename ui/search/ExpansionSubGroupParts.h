// SPDX-License-Identifier: MIT
#pragma once

#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "ui/search/SearchToggleGroup.h"
#include "ui/widgets/ExpandableTab.h"

// One series' dropdown in the set selection: opening or closing it makes the whole selection taller or
// shorter by what the dropdown grows.
class ExpansionSubGroupParts : public engine::MonoBehaviour {
  public:
    engine::Ref<ExpandableTab> parentExpandableTab;
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<SearchToggleGroup> toggleGroup;
    engine::Ref<content::LocTMP> seriesTitle;
    engine::Ref<ExpandableTab> myExpandableTab;
    // The dropdown's closed height.
    float heightOffset = 0;

    // Called after the dropdown opened or closed.
    void UpdateParentExpandableTabFinalHeight();

    void Start() override;
};
