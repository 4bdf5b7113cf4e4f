// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/base/AsciiText.h"

namespace engine::packages {

// One path segment of [a-z0-9_.-], neither "." nor "..": safe as a file name of the package cache.
bool IsValidPackageName(std::string_view name);
// A server folder: empty, or segments as above each followed by "/".
bool IsValidPackageFolder(std::string_view folder);

}  // namespace engine::packages
