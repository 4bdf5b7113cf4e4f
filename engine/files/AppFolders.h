// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the app keeps what it saves (data folder) and what it can download again (cache folder).
// Both follow the XDG base-directory rules and are created on first use.
class AppFolders {
  public:
    // The folder name below the XDG bases; the program sets it before anything is saved. Until then it
    // is the program's own file name, so that a program that names no app never shares another's files.
    static void SetAppName(std::string_view name);
    static std::string AppName();

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; the override wins over both.
    static std::filesystem::path DataFolder();
    // $XDG_CACHE_HOME/<app>, else ~/.cache/<app>; the override wins over both.
    static std::filesystem::path CacheFolder();

    // Set by the app's command line, and by tests. An empty path goes back to the XDG rules.
    static void SetDataFolderOverride(const std::filesystem::path& folder);
    static void SetCacheFolderOverride(const std::filesystem::path& folder);
};

}  // namespace engine
