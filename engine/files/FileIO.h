// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file operation; `error` says what failed and on which path.
struct FileStatus {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

struct FileRead {
    std::string data;
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class FileIO {
  public:
    // Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so that a
    // reader sees the old file or the new one, never a half-written one. Creates missing parent folders.
    static FileStatus WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // Appends and closes again: for logs that grow entry by entry and are never rewritten.
    static FileStatus Append(const std::filesystem::path& path, std::string_view bytes);
    static FileRead ReadAll(const std::filesystem::path& path);
    // Removing a file that is not there succeeds.
    static FileStatus Delete(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
