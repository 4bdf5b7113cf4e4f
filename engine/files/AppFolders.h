// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the app keeps what it saves (data folder) and what it can download again (cache folder).
// Both follow the XDG base-directory rules and are created on first use.
class AppFolders {
  public:
    static constexpr const char* kAppName = "cardcollector";

    // $XDG_DATA_HOME/cardcollector, else ~/.local/share/cardcollector; the override wins over both.
    static std::filesystem::path DataFolder();
    // $XDG_CACHE_HOME/cardcollector, else ~/.cache/cardcollector.
    static std::filesystem::path CacheFolder();

    // Set by the app's --data-dir, and by tests. An empty path goes back to the XDG rules.
    static void SetDataFolderOverride(const std::filesystem::path& folder);
    static void SetCacheFolderOverride(const std::filesystem::path& folder);
};

}  // namespace engine
