// SPDX-License-Identifier: MIT
#include "engine/resources/SettingsAsset.h"

#include <exception>

namespace engine {

// Converts settings assets to and from JSON, with the hooks placed so that OnAfterDeserialize sees
// filled fields and OnBeforeSerialize can prepare them.
void SettingsAsset::FromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("a settings asset must be a JSON object");
    ReadFields(json);
    OnAfterDeserialize();
}

SettingsAsset::Json SettingsAsset::ToJson() {
    OnBeforeSerialize();
    Json json = Json::object();
    WriteFields(json);
    return json;
}

Result<void> SettingsAsset::ReadJsonText(std::string_view text) {
    try {
        FromJson(Json::parse(text.begin(), text.end()));
        return {};
    } catch (const std::exception& e) {
        // Fields read before the error keep their new values.
        return Fail(e.what());
    }
}

std::string SettingsAsset::WriteJsonText(int indent) {
    // Invalid UTF-8 becomes the replacement character instead of throwing.
    return ToJson().dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
