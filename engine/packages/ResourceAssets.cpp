// SPDX-License-Identifier: MIT
#include "engine/packages/ResourceAssets.h"

#include <algorithm>

#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/packages/PackageNames.h"
#include "engine/resources/Resources.h"

namespace engine::packages {
namespace fs = std::filesystem;

// Finds, lists and reads the resource files that the header's templates turn into typed assets,
// and picks the type name from a lower-cased extension, so ".PNG" counts as ".png". Failures come
// back as an empty path, an empty list or an error result.
std::string ResourceAssets::KindOf(const fs::path& file, std::string_view jsonType) {
    const std::string ext = AsciiLower(file.extension().string());
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return Texture2D::kTypeName;
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") return AudioClip::kTypeName;
    if (ext == ".json" && !jsonType.empty()) return std::string(jsonType);
    return TextAsset::kTypeName;
}

fs::path ResourceAssets::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    return Resources::Find(path, extensions).value_or(fs::path());
}

std::vector<fs::path> ResourceAssets::FilesUnder(std::string_view folder) {
    std::vector<fs::path> out;
    // Normalising comes first: "a/../b" folds to "b" and passes, while "../b" keeps its ".." and
    // is refused below.
    const fs::path relative = fs::path(std::string(folder)).lexically_normal();
    // Only folders inside the resources.
    if (relative.is_absolute()) return out;
    for (const auto& part : relative)
        if (part == "..") return out;
    const fs::path root = Resources::Folder() / relative;
    std::error_code ec;
    // With `ec` passed, a missing folder gives an empty list instead of an exception.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path());
    // Directory iteration has no specified order; LoadAll's order comes from this sort.
    std::sort(out.begin(), out.end());
    return out;
}

Result<std::string> ResourceAssets::ReadFile(const fs::path& file) {
    auto read = FileIO::ReadAll(file);
    if (!read) Debug::LogError(read.error());
    return read;
}

void ResourceAssets::LogUnreadable(const fs::path& file, const std::string& why) {
    Debug::LogError("The resource " + file.string() + " cannot be read: " + why);
}

}  // namespace engine::packages
