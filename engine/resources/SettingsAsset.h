// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Result.h"
#include "engine/resources/SerializationCallbackReceiver.h"

namespace engine {

// A settings asset stored as a JSON object of its fields. Subclasses read and write their fields in
// ReadFields/WriteFields; fields missing from the JSON keep their defaults. Nested values with hooks of
// their own are the subclass's to call.
class SettingsAsset : public SerializationCallbackReceiver {
  public:
    using Json = nlohmann::ordered_json;

    ~SettingsAsset() override = default;

    // The resource name it was loaded from ("GameVersion"); empty for one made in code.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ReadFields, then OnAfterDeserialize. Throws (nlohmann::json::exception, std::exception) on a
    // field of the wrong type.
    void FromJson(const Json& json);
    // OnBeforeSerialize, then WriteFields, in the subclass's field order.
    Json ToJson();

    // Parses `text` and reads it.
    Result<void> ReadJsonText(std::string_view text);
    std::string WriteJsonText(int indent = 2);

  protected:
    virtual void ReadFields(const Json& json) = 0;
    virtual void WriteFields(Json& json) const = 0;

    // Reads json[key] into `field` when present; leaves the default otherwise.
    template <class T>
    static void ReadField(const Json& json, const char* key, T& field) {
        auto it = json.find(key);
        if (it != json.end()) it->get_to(field);
    }

  private:
    std::string name_;
};

}  // namespace engine
