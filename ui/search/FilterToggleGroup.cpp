// SPDX-License-Identifier: MIT
#include "ui/search/FilterToggleGroup.h"

#include "engine/base/AsciiText.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"
#include "ui/search/CurrentLanguage.h"
#include "ui/search/QueryText.h"

// Pairs typed text with the format of whichever toggle is on. ChosenFilter looks the toggle up
// afresh for each call, so a changed choice counts at once.
void FilterToggleGroup::Awake() {
    if (!myInputField) myInputField = GetComponent<engine::InputField>();
}

std::string FilterToggleGroup::WithFranchiseAccent(std::string typed) {
    std::string lower = engine::AsciiLower(typed);
    // Text without the prefix keeps its case; only a match returns the lower-cased copy, so
    // "Quimby" becomes "químby".
    if (lower.find(kFranchisePrefix) == std::string::npos) return typed;
    const std::string from = kFranchisePrefix, to = kFranchisePrefixAccented;
    // The search resumes after the accented form, which is one byte longer than the plain one.
    for (size_t at = lower.find(from); at != std::string::npos; at = lower.find(from, at + to.size()))
        lower.replace(at, from.size(), to);
    return lower;
}

Filter* FilterToggleGroup::ChosenFilter() const {
    engine::ToggleGroup* group = toggleGroup.get();
    if (!group) return nullptr;
    const auto on = group->ActiveToggles();
    // Null as well when the toggle that is on carries no filter.
    return on.empty() ? nullptr : on.front()->GetComponent<Filter>();
}

bool FilterToggleGroup::IsFilterActive() {
    return myInputField && !myInputField->text().empty() && ChosenFilter();
}

std::string FilterToggleGroup::GetQuery() {
    Filter* chosen = ChosenFilter();
    if (!chosen || !myInputField) return {};
    const std::string format = chosen->GetQuery();
    return ui::search::FillTypedText(format, ui::search::CurrentLanguageTag(),
                                     WithFranchiseAccent(myInputField->text()));
}
