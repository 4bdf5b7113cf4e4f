// SPDX-License-Identifier: MIT
#include "ui/search/CurrentLanguage.h"

#include "content/localization/LocalizationSettings.h"

namespace ui::search {

std::string CurrentLanguageTag() {
    // What LocalizationManager::GetCurrentLanguage answers, without asking for a manager that a screen
    // test may not have.
    return content::LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
}

}  // namespace ui::search
