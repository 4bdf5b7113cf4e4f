// SPDX-License-Identifier: MIT
#include "engine/packages/PackageCache.h"

#include <algorithm>

#include "engine/files/AppFolders.h"
#include "engine/packages/PackageNames.h"

namespace engine::packages {
namespace fs = std::filesystem;

namespace {

// Keeps package files on disk in one folder per package name, each file named by its version hash.
// The file system is the only record: nothing is held in memory, and Versions lists the folder
// anew on each call. The public methods that take a name test it with IsValidPackageName before
// building a path from it. Queries and removals use error codes, so a file system error becomes
// false or a shorter list.
struct Version {
    Hash128 hash;
    fs::file_time_type written;
    std::string file;
};

std::vector<Version> Versions(std::string_view name) {
    std::vector<Version> out;
    if (!IsValidPackageName(name)) return out;
    std::error_code ec;
    // A missing folder sets `ec` and the loop does not start, so a package never stored has no
    // versions.
    for (fs::directory_iterator it(PackageCache::Folder() / std::string(name), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Parse takes upper-case digits too. Comparing with ToString drops such files, because
        // VersionPath builds lower-case names and could not find them again.
        auto hash = Hash128::Parse(it->path().filename().string());
        // Leftover temporary files of an interrupted store are no version.
        if (!hash || hash->ToString() != it->path().filename().string() || !it->is_regular_file(ec)) continue;
        out.push_back({*hash, it->last_write_time(ec), it->path().filename().string()});
    }
    // Newest first; files with equal times are ordered by name, so the result does not depend on
    // the directory's order.
    std::sort(out.begin(), out.end(), [](const Version& a, const Version& b) {
        return a.written != b.written ? a.written > b.written : a.file < b.file;
    });
    return out;
}

// Does not test the name, which becomes part of the path: callers must have done so.
fs::path VersionPath(std::string_view name, const Hash128& hash) {
    return PackageCache::Folder() / std::string(name) / hash.ToString();
}

// Removing a path that does not exist is no error, so it also gives true.
bool RemovePath(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

}  // namespace

fs::path PackageCache::Folder() {
    return AppFolders::CacheFolder() / "packages";
}

bool PackageCache::IsVersionCached(std::string_view name, const Hash128& hash) {
    if (!IsValidPackageName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(VersionPath(name, hash), ec);
}

std::vector<Hash128> PackageCache::GetCachedVersions(std::string_view name) {
    std::vector<Hash128> out;
    for (const auto& v : Versions(name)) out.push_back(v.hash);
    return out;
}

Result<void> PackageCache::Store(std::string_view name, const Hash128& hash, std::string_view bytes) {
    if (!IsValidPackageName(name))
        return Fail("Refused to cache a package named \"" + std::string(name) + "\"");
    return FileIO::WriteAtomic(VersionPath(name, hash), bytes);
}

Result<std::string> PackageCache::Read(std::string_view name, const Hash128& hash) {
    if (!IsValidPackageName(name)) return Fail("No cached package named \"" + std::string(name) + "\"");
    return FileIO::ReadAll(VersionPath(name, hash));
}

bool PackageCache::ClearCachedVersion(std::string_view name, const Hash128& hash) {
    if (!IsValidPackageName(name)) return false;
    return RemovePath(VersionPath(name, hash));
}

bool PackageCache::ClearOtherCachedVersions(std::string_view name, const Hash128& keep) {
    if (!IsValidPackageName(name)) return false;
    bool ok = true;
    for (const auto& v : Versions(name))
        if (!(v.hash == keep)) ok = RemovePath(VersionPath(name, v.hash)) && ok;
    return ok;
}

bool PackageCache::ClearAllCachedVersions(std::string_view name) {
    if (!IsValidPackageName(name)) return false;
    // Takes the whole folder, including leftover files that Versions passes over.
    return RemovePath(Folder() / std::string(name));
}

bool PackageCache::ClearCache() {
    return RemovePath(Folder());
}

}  // namespace engine::packages
