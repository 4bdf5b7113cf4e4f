// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"

// The options screen's language picker: one entry per language; choosing another language asks first,
// then stores it and restarts the app in it.
class LanguageSelect : public engine::MonoBehaviour {
  public:
    struct LanguageOption {
        std::string languageResourceID;
        std::string languageLocID;
    };

    std::vector<LanguageOption> langLocOptions;
    engine::Template langEntryPrefab;
    engine::Ref<content::LocTMP> langDisplay;
    LanguageOption currentLanguage;

    void ConfirmLanguage(const LanguageOption& option);
    void SetLanguage(const LanguageOption& option);
    // The first option of the tag, else the first option.
    LanguageOption GetLanguageOption(const std::string& tag) const;

    void Start() override;
};

// A debug switch for the language-tag prefix of every label.
class DebugToggleLocTags : public engine::MonoBehaviour {
  public:
    void ToggleLocTags();
};
