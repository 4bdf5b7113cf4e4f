// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/search/SelectedSearchIndicator.h"
#include "ui/widgets/ExpandableTab.h"

// Builds the set selection when it starts: one dropdown per series, in the catalogue's order, each with
// a toggle per set, and the heights the dropdowns and the whole selection open to.
class PopulateSetToggles : public engine::MonoBehaviour {
  public:
    // Object names made from data: "SetFilter_" + set id for a set's toggle, and for a series'
    // dropdown "SeriesFilter_" + series id for the child named "Header" (it opens the dropdown) and
    // "SeriesFilterAll_" + series id for the one named "SelectAll".
    static constexpr const char* kHeaderName = "Header";
    static constexpr const char* kSelectAllName = "SelectAll";
    static constexpr const char* kSetTogglePrefix = "SetFilter_";
    static constexpr const char* kSeriesHeaderPrefix = "SeriesFilter_";
    static constexpr const char* kSeriesAllPrefix = "SeriesFilterAll_";
    // The first toggle's top, below the dropdown's header.
    static constexpr float kFirstToggleY = -180;

    engine::Template setTogglePrefab;
    engine::Template seriesDropdownPrefab;
    engine::Ref<engine::RectTransform> elementsParent;
    engine::Ref<ExpandableTab> tab;
    engine::Ref<engine::VerticalLayoutGroup> vertLayoutGroup;
    engine::Ref<SelectedSearchIndicator> searchIndicator;

    void Start() override { StartRoutine(Populate()); }

  private:
    engine::Routine Populate();
};
