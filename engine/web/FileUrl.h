// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The file:// address of a local path, made absolute, with every byte outside the unreserved set and "/"
// percent-encoded. A folder's address ends in "/" so that names can be appended to it.
std::string FileUrlFromPath(const std::filesystem::path& path);

}  // namespace engine
