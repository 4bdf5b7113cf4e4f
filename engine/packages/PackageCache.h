// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/FileIO.h"
#include "engine/packages/Hash128.h"

namespace engine::packages {

// Downloaded packages kept for later runs: one file per package name and version hash under the cache
// folder ("packages/<name>/<hash>"). Only names that IsValidPackageName accepts are stored or looked up;
// any other name finds nothing and changes nothing.
class PackageCache {
  public:
    static std::filesystem::path Folder();

    static bool IsVersionCached(std::string_view name, const Hash128& hash);
    // Most recently stored first.
    static std::vector<Hash128> GetCachedVersions(std::string_view name);

    // Written atomically, so a reader never sees half a package.
    static Result<void> Store(std::string_view name, const Hash128& hash, std::string_view bytes);
    static Result<std::string> Read(std::string_view name, const Hash128& hash);

    // Each true when nothing it should remove is left.
    static bool ClearCachedVersion(std::string_view name, const Hash128& hash);
    static bool ClearOtherCachedVersions(std::string_view name, const Hash128& keep);
    static bool ClearAllCachedVersions(std::string_view name);
    static bool ClearCache();
};

}  // namespace engine::packages
