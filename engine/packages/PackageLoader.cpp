// SPDX-License-Identifier: MIT
#include "engine/packages/PackageLoader.h"

#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageChecks.h"

namespace engine::packages {

PackageLoad OpenCachedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc) {
    PackageLoad load;
    if (!PackageCache::IsVersionCached(name, hash)) return load;
    auto read = PackageCache::Read(name, hash);
    std::string problem = read ? CheckPackageBytes(read.data, hash.ToString(), crc) : read.error;
    if (problem.empty()) {
        try {
            load.bundle = AssetBundle::LoadFromMemory(std::string(name), read.data);
            load.fromCache = true;
            return load;
        } catch (const PackageError& e) {
            problem = e.what();
        }
    }
    Debug::LogWarning("The cached package " + std::string(name) + " is damaged (" + problem +
                      "); it is downloaded again");
    PackageCache::ClearCachedVersion(name, hash);
    return load;
}

PackageLoad OpenDownloadedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc,
                                  const std::string& bytes) {
    PackageLoad load;
    const std::string refused = "The package " + std::string(name) + " was refused: ";
    if (auto problem = CheckPackageBytes(bytes, hash.ToString(), crc); !problem.empty()) {
        load.error = refused + problem;
        return load;
    }
    try {
        load.bundle = AssetBundle::LoadFromMemory(std::string(name), bytes);
    } catch (const PackageError& e) {
        load.error = refused + e.what();
    }
    return load;
}

PackageLoad AcceptDownloadedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc,
                                    const std::string& bytes) {
    PackageLoad load = OpenDownloadedPackage(name, hash, crc, bytes);
    if (!load) return load;
    // A package that cannot be cached is still good for this run.
    if (auto stored = PackageCache::Store(name, hash, bytes); !stored)
        Debug::LogWarning("The package " + std::string(name) + " could not be cached: " + stored.error);
    return load;
}

}  // namespace engine::packages
