// SPDX-License-Identifier: MIT
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Holds the one process-wide store behind PlayerPrefs. Reads and changes take the mutex and load
// the file on first use; changes stay in memory and mark the store dirty until Save writes the
// whole map.
struct Store {
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path folder;  // empty: the data folder
    bool loaded = false;
    // Setting a value back to what the file holds does not clear this; a successful Save does.
    bool dirty = false;
    // Set when a damaged file could not be moved aside: saving would then destroy it.
    bool blocked = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The caller holds the store's mutex, since `folder` can change.
std::filesystem::path PathLocked(const Store& store) {
    return (store.folder.empty() ? AppFolders::DataFolder() : store.folder) / PlayerPrefs::kFileName;
}

// Each value keeps its own JSON type: integer, number with a fraction part, or string.
std::optional<Value> FromJson(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        auto n = j.get<std::int64_t>();
        // Checked as unsigned because the conversion above can wrap: 18446744073709551615 would
        // become -1 and pass the range check below.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            return std::nullopt;
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(n));
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Beyond float range the value becomes an infinity, the counterpart of what ToJson writes
        // for one.
        if (d > std::numeric_limits<float>::max()) return Value(std::numeric_limits<float>::infinity());
        if (d < -std::numeric_limits<float>::max()) return Value(-std::numeric_limits<float>::infinity());
        return Value(static_cast<float>(d));
    }
    if (j.is_string()) return Value(j.get<std::string>());
    // Null, booleans, arrays and objects end here, which makes LoadLocked set the whole file
    // aside.
    return std::nullopt;
}

nlohmann::json ToJson(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) {
        // JSON has no infinities or NaN: an infinity is kept as a number beyond float range, which
        // loads back as the infinity; NaN would be written as null and make the file unreadable.
        if (std::isnan(*f)) return 0.0;
        if (std::isinf(*f))
            return *f > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
        // A double holds every float exactly, and a whole number such as 2 is written as 2.0, so
        // it loads back as a float.
        return static_cast<double>(*f);
    }
    return std::get<std::string>(v);
}

std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::filesystem::path aside = path.string() + ".damaged";
    // Tries ".damaged", then ".damaged.2", ".damaged.3" and so on, so copies kept earlier are not
    // overwritten.
    for (int n = 2; FileIO::Exists(aside); ++n) aside = path.string() + ".damaged." + std::to_string(n);
    return aside;
}

// After a successful rename the path is free, so a later Save can write a new file there; `values`
// is still empty from LoadLocked.
void KeepAside(Store& store, const std::filesystem::path& path, const std::string& reason) {
    auto aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        store.blocked = true;
        Debug::LogError("The preferences file " + path.string() + " is damaged (" + reason +
                        ") and could not be moved aside (" + ec.message() +
                        "); preferences will not be saved");
        return;
    }
    Debug::LogError("The preferences file " + path.string() + " is damaged (" + reason + "); kept as " +
                    aside.string() + ", starting with empty preferences");
}

// The caller holds the mutex. `loaded` is set before anything can fail, so a failed load is not
// retried on each access; only ResetForTests allows another.
void LoadLocked(Store& store) {
    if (store.loaded) return;
    store.loaded = true;
    store.values.clear();
    store.dirty = false;
    store.blocked = false;
    auto path = PathLocked(store);
    std::error_code ec;
    // No file means empty preferences with saving still allowed.
    if (!std::filesystem::exists(path, ec)) return;
    auto read = FileIO::ReadAll(path);
    if (!read) {
        // An unreadable file is not known to be damaged: leave it, and do not save over it.
        store.blocked = true;
        Debug::LogError("Cannot load the preferences: " + read.error() + "; preferences will not be saved");
        return;
    }
    // The false turns parse exceptions off; bad text gives a discarded value, tested next.
    auto json = nlohmann::json::parse(read.value(), nullptr, false);
    if (json.is_discarded()) return KeepAside(store, path, "not valid JSON");
    if (!json.is_object()) return KeepAside(store, path, "not a JSON object");
    // Filled separately so that a bad entry halfway leaves the store empty, not partly loaded.
    std::map<std::string, Value, std::less<>> values;
    for (auto& [key, j] : json.items()) {
        auto value = FromJson(j);
        if (!value)
            return KeepAside(store, path, "the value of \"" + key + "\" is not an int, float or string");
        values.emplace(key, std::move(*value));
    }
    store.values = std::move(values);
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    // get_if gives null for another type, with no conversion: after SetInt of 3, GetFloat returns
    // its default, not 3.0.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// Storing an equal value leaves the store clean, so Save has nothing to write. The comparison
// includes the type: a float 1.0 replaces an int 1 and changes the key's type.
void Set(std::string_view key, Value value) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;
    } else {
        it->second = std::move(value);
    }
    store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto it = store.values.find(key);
    // Deleting a missing key is no change and must not cause a write.
    if (it == store.values.end()) return;
    store.values.erase(it);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    if (store.values.empty()) return;
    store.values.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    // Tested before `blocked`, so a store that could not be loaded still reports success while
    // nothing has changed.
    if (!store.dirty) return true;
    auto path = PathLocked(store);
    if (store.blocked) {
        Debug::LogError("Not saving the preferences over " + path.string() + ", which could not be loaded");
        return false;
    }
    // Starting from an object makes an empty store write {}; a default json value would write
    // null, which LoadLocked treats as damaged.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store.values) json[key] = ToJson(value);
    // With `replace`, invalid UTF-8 in a string becomes the replacement character; the default
    // handler would throw.
    auto status =
        FileIO::WriteAtomic(path, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    // `dirty` stays set on failure, so the next Save tries again.
    if (!status) {
        Debug::LogError("Cannot save the preferences: " + status.error());
        return false;
    }
    store.dirty = false;
    return true;
}

// Takes no lock here: Save locks the same mutex, which is not recursive.
void PlayerPrefs::Shutdown() {
    Save();
}

// Gives the path without loading the file.
std::filesystem::path PlayerPrefs::FilePath() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return PathLocked(store);
}

// Unsaved changes are dropped, and clearing `loaded` makes the next access read from the new
// folder.
void PlayerPrefs::ResetForTests(const std::filesystem::path& folder) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.folder = folder;
    store.loaded = false;
    store.dirty = false;
    store.blocked = false;
}

}  // namespace engine
