// SPDX-License-Identifier: MIT
#include "content/localization/LocalizationAsset.h"

namespace content {

// Reads and writes one language's id and table. Reading replaces both, so fields missing from the
// JSON end up empty instead of keeping values from an earlier load.
void LocalizationAsset::FromJson(const Json& json) {
    languageID = json.value("languageID", std::string());
    locTable = LocTable();
    if (auto it = json.find("locTable"); it != json.end()) locTable.FromJson(*it);
}

LocalizationAsset::Json LocalizationAsset::ToJson() const {
    return Json{{"languageID", languageID}, {"locTable", locTable.ToJson()}};
}

}  // namespace content
