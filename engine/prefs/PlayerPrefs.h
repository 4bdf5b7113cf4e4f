// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preferences store: int, float and string values kept in memory, loaded from
// "prefs.json" in the data folder on first use and written back atomically by Save.
// A get of a missing key, or of a key stored with another type, returns the default.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store when it changed since it was loaded or last saved; false (and an error logged)
    // when the file could not be written.
    static bool Save();
    // For the app's shutdown: saves what changed.
    static void Shutdown();

    static std::filesystem::path FilePath();

    // Tests: forget everything in memory and load from `folder` on next use (empty: the data folder).
    static void ResetForTests(const std::filesystem::path& folder = {});
};

}  // namespace engine
