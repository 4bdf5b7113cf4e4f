// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/packages/AssetBundle.h"
#include "engine/packages/Hash128.h"

namespace engine::packages {

struct PackageLoad {
    std::shared_ptr<AssetBundle> bundle;
    // Why there is no bundle; empty when there is one, or when the cache simply lacks the version.
    std::string error;
    bool fromCache = false;

    explicit operator bool() const { return bundle != nullptr; }
};

// The package's cached version, checked again against the hash and the crc (when not 0) before it is
// opened. A cached file that fails is removed (with a warning), so that the next step downloads it anew.
PackageLoad OpenCachedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc);

// Downloaded bytes: they must match the version hash (MD5) and, when not 0, the crc (CRC-32), and open
// as a package; only then are they cached. Bytes that fail are neither cached nor loaded.
PackageLoad AcceptDownloadedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc,
                                    const std::string& bytes);
// The same checks and the package opened, without caching it: for a caller that caches the bytes itself
// (off the main thread, say).
PackageLoad OpenDownloadedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc,
                                  const std::string& bytes);

}  // namespace engine::packages
