// SPDX-License-Identifier: MIT
#include "engine/packages/PackageLoader.h"

#include "engine/log/Log.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageChecks.h"

namespace engine::packages {
namespace {

// Checked bytes opened as a package; a failure says why they are refused.
Result<std::shared_ptr<AssetBundle>> OpenChecked(std::string_view name, const Hash128& hash,
                                                 std::uint32_t crc, const std::string& bytes) {
    // The checks come before the zip is parsed, so bytes that differ from the expected hash never
    // reach the archive reader.
    if (auto checked = CheckPackageBytes(bytes, hash.ToString(), crc); !checked) return Fail(checked.error());
    try {
        return AssetBundle::LoadFromMemory(std::string(name), bytes);
    } catch (const PackageError& e) {
        // Only PackageError becomes a failed Result; other exceptions pass through to the caller.
        return Fail(e.what());
    }
}

}  // namespace

// Null means that the caller has to download the package, whether it was never cached or its copy
// proved unusable. The cached bytes go through the same checks as a download.
std::shared_ptr<AssetBundle> OpenCachedPackage(std::string_view name, const Hash128& hash,
                                               std::uint32_t crc) {
    if (!PackageCache::IsVersionCached(name, hash)) return nullptr;
    auto read = PackageCache::Read(name, hash);
    auto opened = read ? OpenChecked(name, hash, crc, *read) : Fail(read.error());
    if (opened) return *opened;
    Debug::LogWarning("The cached package " + std::string(name) + " is damaged (" + opened.error() +
                      "); it is downloaded again");
    // With the file gone, IsVersionCached is false for this version and the same damaged copy is
    // not tried again. A copy that could not be read is removed as well.
    PackageCache::ClearCachedVersion(name, hash);
    return nullptr;
}

// Checks and opens without touching the cache; AcceptDownloadedPackage adds the storing.
Result<std::shared_ptr<AssetBundle>> OpenDownloadedPackage(std::string_view name, const Hash128& hash,
                                                           std::uint32_t crc, const std::string& bytes) {
    auto opened = OpenChecked(name, hash, crc, bytes);
    if (!opened) return Fail("The package " + std::string(name) + " was refused: " + opened.error());
    return opened;
}

Result<std::shared_ptr<AssetBundle>> AcceptDownloadedPackage(std::string_view name, const Hash128& hash,
                                                             std::uint32_t crc, const std::string& bytes) {
    auto opened = OpenDownloadedPackage(name, hash, crc, bytes);
    // Returning here keeps refused bytes out of the cache; Store runs only for a package that has
    // already opened.
    if (!opened) return opened;
    // A package that cannot be cached is still good for this run.
    if (auto stored = PackageCache::Store(name, hash, bytes); !stored)
        Debug::LogWarning("The package " + std::string(name) + " could not be cached: " + stored.error());
    return opened;
}

}  // namespace engine::packages
