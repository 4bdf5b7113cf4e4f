// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/InputField.h"
#include "ui/search/Filter.h"

// A text field whose typed text narrows the cards: {0} of the format is the language tag in capitals,
// {1} the typed text.
class FilterName : public Filter {
  public:
    engine::Ref<engine::InputField> myInputField;

    bool IsFilterActive() override { return myInputField && !myInputField->text().empty(); }
    std::string GetQuery() override;

    void Awake() override { myInputField = GetComponent<engine::InputField>(); }
};
