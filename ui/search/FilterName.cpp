// SPDX-License-Identifier: MIT
#include "ui/search/FilterName.h"

#include "ui/search/CurrentLanguage.h"
#include "ui/search/QueryText.h"

// Fills the format with the current language tag and the field's text; a missing field counts as
// empty text.
std::string FilterName::GetQuery() {
    const std::string typed = myInputField ? myInputField->text() : std::string();
    return ui::search::FillTypedText(queryFormat, ui::search::CurrentLanguageTag(), typed);
}
