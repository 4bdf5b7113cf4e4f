// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/packages/AssetBundle.h"
#include "engine/packages/Hash128.h"

namespace engine::packages {

// The package's cached version, checked again against the hash and the crc (when not 0) before it is
// opened; none when that version is not cached. A cached file that fails is removed (with a warning) and
// gives none, so that the next step downloads it anew.
std::shared_ptr<AssetBundle> OpenCachedPackage(std::string_view name, const Hash128& hash, std::uint32_t crc);

// Downloaded bytes: they must match the version hash (MD5) and, when not 0, the crc (CRC-32), and open
// as a package; only then are they cached. Bytes that fail are neither cached nor loaded.
Result<std::shared_ptr<AssetBundle>> AcceptDownloadedPackage(std::string_view name, const Hash128& hash,
                                                             std::uint32_t crc, const std::string& bytes);
// The same checks and the package opened, without caching it: for a caller that caches the bytes itself
// (off the main thread, say).
Result<std::shared_ptr<AssetBundle>> OpenDownloadedPackage(std::string_view name, const Hash128& hash,
                                                           std::uint32_t crc, const std::string& bytes);

}  // namespace engine::packages
