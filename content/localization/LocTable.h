// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

// Texts by lower-case resource id. Stored as the engine serialiser stores a dictionary:
// {"items": [{"Key": id, "Value": text}, ...]}.
class LocTable {
  public:
    using Json = nlohmann::ordered_json;

    // None when the id is not in the table.
    const std::string* Find(std::string_view resourceID) const;
    void Set(std::string resourceID, std::string text);
    std::size_t size() const { return entries_.size(); }
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

    // Throws (nlohmann::json::exception) on items of the wrong shape; a repeated key keeps its last text.
    void FromJson(const Json& json);
    Json ToJson() const;

  private:
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace content
