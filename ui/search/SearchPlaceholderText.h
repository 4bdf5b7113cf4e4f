// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocTMP.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"

// Turning its toggle on shows its text in the search field's placeholder.
class SearchPlaceholderText : public engine::MonoBehaviour {
  public:
    engine::Ref<content::LocTMP> textToChange;
    std::string textID;

    void ChangeText(bool bValue);

    void Start() override;
};
