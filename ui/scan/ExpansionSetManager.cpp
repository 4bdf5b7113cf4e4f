// SPDX-License-Identifier: MIT
#include "ui/scan/ExpansionSetManager.h"

#include <utility>

// Applies a selection in order: the select button, the listed groups, then the listeners. A group
// picked by a click already has its flag set, so selecting it again in the loop does nothing. The
// Ref is tested before each listener because an earlier one may have destroyed the group.
void ExpansionSetManager::UpdateSelection(ExpansionSet& selectedSet) {
    engine::Ref<ExpansionSet> selected(&selectedSet);
    if (ExpansionSelectBtn* button = expansionSelectBtn.get())
        button->UpdateButton(selectedSet.locTitleID, selectedSet.expansionSprites);
    // Copies: a listener or a selection may change what is listed.
    const std::vector<engine::Ref<ExpansionSet>> groups = expansionGroups;
    for (const auto& group : groups) {
        ExpansionSet* set = group.get();
        if (!set) continue;
        if (set == &selectedSet)
            set->SelectExpansionSet();
        else
            set->DeselectExpansionSet();
    }
    if (!selected) return;
    const std::vector<SelectionChanged> listeners = OnSelectionChanged;
    for (const auto& listener : listeners)
        if (listener && selected) listener(*selected);
}

void ExpansionSetManager::AddSelectionChangedCallback(SelectionChanged listener) {
    // Listeners run in the order added; one added during a notification first hears the next one.
    OnSelectionChanged.push_back(std::move(listener));
}
