// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "ui/scan/ExpansionSelectBtn.h"
#include "ui/scan/ExpansionSet.h"

// The expansion picker: one of its set groups is selected at a time, and the select button shows it.
class ExpansionSetManager : public engine::MonoBehaviour {
  public:
    using SelectionChanged = std::function<void(ExpansionSet& selected)>;

    // The button shows the group; every other group is deselected and this one selected; then the
    // listeners hear of it.
    void UpdateSelection(ExpansionSet& selectedSet);
    void AddSelectionChangedCallback(SelectionChanged listener);

    std::vector<SelectionChanged> OnSelectionChanged;
    engine::Template setPrefab;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<ExpansionSelectBtn> expansionSelectBtn;
    std::vector<std::string> setGroupDataIds;
    std::vector<engine::Ref<ExpansionSet>> expansionGroups;
};
