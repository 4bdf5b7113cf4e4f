// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine::packages {

// 32 lower-case hexadecimal digits of the MD5 of the bytes: a package's version hash.
std::string Md5Hex(std::string_view bytes);
// The zip CRC-32 of the bytes: a package's crc.
std::uint32_t Crc32(std::string_view bytes);

// Whether the bytes match the expected hash (compared case-insensitively) and, when crc is not 0, the
// crc; a failure says which does not.
Result<void> CheckPackageBytes(std::string_view bytes, std::string_view expectedHash, std::uint32_t crc);

}  // namespace engine::packages
