// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine {

// A failure's text says what failed and on which path.
class FileIO {
  public:
    // Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so that a
    // reader sees the old file or the new one, never a half-written one. Creates missing parent folders.
    static Result<void> WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // Appends and closes again: for logs that grow entry by entry and are never rewritten.
    static Result<void> Append(const std::filesystem::path& path, std::string_view bytes);
    static Result<std::string> ReadAll(const std::filesystem::path& path);
    // Removing a file that is not there succeeds.
    static Result<void> Delete(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
