// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/search/Filter.h"

// A text field with a choice of what to search: the toggle that is on in the group gives the format
// (the query of the filter on that toggle), filled as a name field's is.
class FilterToggleGroup : public Filter {
  public:
    // The franchise word's first five letters as typed, and as the card tables write them.
    static constexpr const char* kFranchisePrefix = "quimb";
    static constexpr const char* kFranchisePrefixAccented = "qu\xC3\xADmb";

    engine::Ref<engine::ToggleGroup> toggleGroup;
    engine::Ref<engine::InputField> myInputField;

    // Needs typed text and a toggle on to say where to look for it: with none on, the text has no
    // place in the expression and restricts nothing.
    bool IsFilterActive() override;
    std::string GetQuery() override;

    // Names typed without the accent still find the cards: a text holding the prefix in any case is
    // lower-cased with the accent put in.
    static std::string WithFranchiseAccent(std::string typed);

    void Awake() override;

  private:
    // The filter on the first toggle of the group that is on.
    Filter* ChosenFilter() const;
};
