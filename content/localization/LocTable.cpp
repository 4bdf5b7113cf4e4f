// SPDX-License-Identifier: MIT
#include "content/localization/LocTable.h"

namespace content {

// Keeps one language's texts in a sorted map and converts them from and to a JSON list of key and
// value pairs. Ids are compared exactly as given, so callers must lower-case them first.
const std::string* LocTable::Find(std::string_view resourceID) const {
    auto it = entries_.find(resourceID);
    return it == entries_.end() ? nullptr : &it->second;
}

void LocTable::Set(std::string resourceID, std::string text) {
    entries_[std::move(resourceID)] = std::move(text);
}

void LocTable::FromJson(const Json& json) {
    // Cleared before the look for "items", so JSON without a list leaves an empty table rather
    // than the old texts.
    entries_.clear();
    auto items = json.find("items");
    if (items == json.end()) return;
    for (const auto& item : *items)
        Set(item.at("Key").get<std::string>(), item.at("Value").get<std::string>());
}

LocTable::Json LocTable::ToJson() const {
    Json items = Json::array();
    for (const auto& [key, text] : entries_) items.push_back(Json{{"Key", key}, {"Value", text}});
    return Json{{"items", std::move(items)}};
}

}  // namespace content
