// SPDX-License-Identifier: MIT
#include "content/config/ConfigService.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "content/config/ConfigSetup.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/web/WebRequest.h"

namespace content {
namespace {

using Json = nlohmann::ordered_json;

// Holds the one registered configuration service and fills its key table from a downloaded JSON
// file. LoadWebConfig gets the address from ConfigSetup, fetches it with retries and passes the
// body to ParseConfig, which stores lower-cased keys with text values for GetValue to look up.
// Awake registers the service and OnDestroy withdraws it, so instance() finds it only between the
// two. A lookup before loading has finished falls back to the caller's default unless the key has
// already been added.
engine::Ref<ConfigService>& Registered() {
    static engine::Ref<ConfigService> registered;
    return registered;
}

// Notes the text of every fractional number among the members of the top-level "data" object, since the
// parsed value would print differently (1.50 -> 1.5).
class NumberTexts : public nlohmann::json_sax<Json> {
  public:
    // Keyed by the name as spelled in the file, because ParseConfig looks it up before
    // lower-casing.
    std::map<std::string, std::string> texts;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    // Depth 1 is the root object and depth 2 the inside of "data". In {"data": {"a": 1.50, "b":
    // [2.50]}} only the text of "a" is noted, as the number in "b" sits at depth 3.
    bool number_float(number_float_t, const string_t& text) override {
        if (depth_ == 2 && inData_) texts[key_] = text;
        return true;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        // Set again at each top-level key, so the flag drops as soon as a member other than "data"
        // begins.
        if (depth_ == 1) inData_ = key == "data";
        if (depth_ == 2) key_ = key;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool Open() {
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    bool inData_ = false;
    std::string key_;
};

}  // namespace

ConfigService* ConfigService::instance() {
    ConfigService* service = Registered().get();
    if (!service) engine::Debug::LogError("Failed to get Instance of type ConfigService");
    return service;
}

// The first service to wake stays registered; a later one destroys itself and leaves the
// registration alone.
void ConfigService::Awake() {
    if (ConfigService* other = Registered().get(); other && other != this) {
        engine::Destroy(this);
        return;
    }
    Registered() = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

void ConfigService::OnDestroy() {
    // The check keeps a duplicate that Awake has destroyed from unregistering the service in use.
    if (Registered().get() == this) Registered().reset();
}

// With platform "linuxplayer", the key "ContentPath" is tried as "linuxplayer_contentpath", then
// as "contentpath", and then the default is returned. A stored empty text counts as found.
std::string ConfigService::GetValue(const std::string& keyBase, const std::string& defaultValue) const {
    // The whole platform key is lower-cased, so that it matches the stored keys whatever case the caller
    // uses.
    if (auto it = configEntries.find(engine::AsciiLower(platformName + "_" + keyBase));
        it != configEntries.end()) {
        return it->second;
    }
    if (auto it = configEntries.find(engine::AsciiLower(keyBase)); it != configEntries.end())
        return it->second;
    return defaultValue;
}

// Merges into configEntries: keys from an earlier call stay unless this file names them again.
// Valid JSON without a "data" object adds nothing yet returns true.
bool ConfigService::ParseConfig(const std::string& json, std::string* error) {
    Json root;
    NumberTexts numbers;
    try {
        // The text is parsed twice, once for the values and once for the spelling of fractions.
        // Both passes finish before an entry is stored, so a syntax error leaves the table as it
        // was.
        root = Json::parse(json);
        Json::sax_parse(json, &numbers);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!root.is_object()) return true;
    const auto data = root.find("data");
    if (data == root.end() || !data->is_object()) return true;

    std::map<std::string, std::string> names;  // lower-case key -> the name it came from in this file
    for (const auto& [name, value] : data->items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_boolean()) {
            // Booleans are stored capitalized, unlike JSON's own true and false, so code comparing
            // the texts has to expect that.
            text = value.get<bool>() ? "True" : "False";
        } else if (value.is_number_float()) {
            text = numbers.texts.count(name) ? numbers.texts[name] : value.dump();
        } else if (value.is_null()) {
            continue;  // no value: the key reads as absent
        } else {
            text = value.dump();  // whole numbers, and arrays and objects as compact JSON
        }
        const std::string key = engine::AsciiLower(name);
        // The names cover this call only, so replacing an entry from an earlier call gives no
        // warning.
        if (auto seen = names.find(key); seen != names.end()) {
            engine::Debug::LogWarning("Config key \"" + name + "\" repeats \"" + seen->second +
                                      "\" but for case; the later value is kept");
        }
        names[key] = name;
        configEntries[key] = std::move(text);
    }
    return true;
}

engine::Routine ConfigService::LoadWebConfig() {
    // The service can be destroyed while the routine is suspended. This reference is tested after
    // each wait before members are touched again.
    engine::Ref<ConfigService> self(this);
    auto setup = ConfigSetup::instance();
    if (!setup) {
        hasError = true;
        co_return;
    }
    urlEndpoint = setup->GetConfigPath(false);
    engine::Debug::Log("ConfigSetup" + urlEndpoint);
    const std::string url = urlEndpoint;
    const bool isFile = url.rfind("file:///", 0) == 0;
    bool loaded = false;
    for (int i = 0; i < 3 && !loaded; ++i) {
        auto request = engine::WebRequest::Get(url);
        request->SetTimeout(requestTimeout);
        request->Send();
        co_await request;
        ConfigService* service = self.get();
        if (!service) co_return;
        // A body that arrives but does not parse counts as a failed try as well, and is requested
        // again.
        if (!request->isNetworkError() && !request->isHttpError()) {
            std::string parseError;
            if (service->ParseConfig(request->data(), &parseError)) {
                // A failed try before this one does not make a loaded configuration an error.
                service->hasError = false;
                loaded = true;
                break;
            }
            engine::Debug::LogError("Error parsing config at " + url + " : " + parseError);
        } else if (isFile) {
            engine::Debug::LogError("Error downloading config: " + request->error());
        } else {
            engine::Debug::LogError("Error downloading config at " + url + " : " + request->error());
        }
        // A local file is tried again at once and marks the error on its first failure. A web
        // address sets hasError only after the last try.
        if (isFile) {
            service->hasError = true;
        } else {
            // The pauses are 0, 0.5 and 1 second. The last one also runs, so a failed download is
            // reported a second after its third try.
            co_await engine::Seconds{static_cast<float>(i) * 0.5f};
            if (!self) co_return;
        }
    }
    if (!loaded) self->hasError = true;
}

}  // namespace content
