// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine::packages {

// ASCII only: package and asset names are plain ASCII, and a locale must never change what they match.
std::string AsciiLower(std::string_view text);

// One path segment of [a-z0-9_.-], neither "." nor "..": safe as a file name of the package cache.
bool IsValidPackageName(std::string_view name);
// A server folder: empty, or segments as above each followed by "/".
bool IsValidPackageFolder(std::string_view folder);

}  // namespace engine::packages
