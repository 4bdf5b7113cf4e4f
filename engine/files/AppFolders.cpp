// SPDX-License-Identifier: MIT
#include "engine/files/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Works out the data and cache folders from an override or from the environment, adds the app name
// in the second case and creates the folder. gMutex guards the overrides and the name. It is not
// recursive and AppName takes it as well, so the folder methods copy the override in a block of
// its own and release the lock before going on.
std::mutex gMutex;
std::filesystem::path gDataOverride;
std::filesystem::path gCacheOverride;
std::string gAppName;

// The link names the running executable; "app" stands in when it cannot be read.
std::string ProgramName() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.filename().empty()) return "app";
    return exe.filename().string();
}

// HOME comes first, so the user's setting wins over the account database; the temporary folder is
// the last resort.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

// The XDG rules ignore a relative value: it would depend on the working folder.
std::filesystem::path XdgBase(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value) {
        std::filesystem::path p(value);
        if (p.is_absolute()) return p;
    }
    return HomeFolder() / fallbackBelowHome;
}

// A failure is only logged and the path is still returned, so callers learn of it when they use
// the folder.
std::filesystem::path Ensure(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Debug::LogError("Cannot create the folder " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace

void AppFolders::SetAppName(std::string_view name) {
    std::lock_guard lock(gMutex);
    gAppName = name;
}

std::string AppFolders::AppName() {
    {
        std::lock_guard lock(gMutex);
        if (!gAppName.empty()) return gAppName;
    }
    return ProgramName();
}

std::filesystem::path AppFolders::DataFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(gMutex);
        folder = gDataOverride;
    }
    if (folder.empty()) folder = XdgBase("XDG_DATA_HOME", ".local/share") / AppName();
    return Ensure(std::move(folder));
}

std::filesystem::path AppFolders::CacheFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(gMutex);
        folder = gCacheOverride;
    }
    if (folder.empty()) folder = XdgBase("XDG_CACHE_HOME", ".cache") / AppName();
    return Ensure(std::move(folder));
}

void AppFolders::SetDataFolderOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    // Made absolute now, so a later change of the working folder does not move it.
    gDataOverride = folder.empty() ? folder : std::filesystem::absolute(folder);
}

void AppFolders::SetCacheFolderOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gCacheOverride = folder.empty() ? folder : std::filesystem::absolute(folder);
}

}  // namespace engine
