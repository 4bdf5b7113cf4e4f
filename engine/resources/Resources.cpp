// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/files/FileIO.h"

namespace engine {
namespace {

// Turns resource names into files below one folder and shares the settings assets read from them.
// Text and asset loading both go through Find, which checks the name before it touches the disk.
// Load asks Cached first, then reads with ReadAsset and stores the result through Keep. This mutex
// guards the folder and the asset map; files are searched and read without it, so a slow disk does
// not hold up other threads.
std::mutex gMutex;
std::filesystem::path gFolder;  // set by SetFolder
// The type is part of the key, so one file loaded as two types gives two separate assets.
std::map<std::pair<std::string, std::type_index>, std::shared_ptr<SettingsAsset>> gAssets;

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error code overload makes an unreadable path count as no folder instead of throwing.
    return std::filesystem::is_directory(p, ec);
}

// CC_RESOURCES_DIR wins when the build defines it. Otherwise three steps up from the source path
// give the root: /src/engine/resources/Resources.cpp leads to /src/resources.
std::filesystem::path SourceTreeFolder() {
#ifdef CC_RESOURCES_DIR
    return CC_RESOURCES_DIR;
#else
    // This file sits at engine/resources/ of the source tree.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
#endif
}

// An installed or copied program finds resources/ beside itself or in a folder above it.
std::filesystem::path BesideProgram() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // For /opt/app/bin/tool this tries /opt/app/bin/resources, /opt/app/resources, /opt/resources
    // and /resources.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (IsFolder(dir / "resources")) return dir / "resources";
        // The parent of the root is the root itself, so without this stop the loop would not end.
        if (dir == dir.root_path()) break;
    }
    return {};
}

std::filesystem::path SearchFolder() {
    if (auto source = SourceTreeFolder(); IsFolder(source)) return source;
    if (auto beside = BesideProgram(); !beside.empty()) return beside;
    // Neither folder exists; the source path is returned anyway, which gives Find a folder to name
    // in its error.
    return SourceTreeFolder();
}

// A name is relative, with no empty, "." or ".." parts, so that it cannot leave the folder.
Result<void> CheckName(std::string_view name) {
    if (name.empty()) return Fail("An empty resource name");
    if (name.front() == '/')
        return Fail("The resource name \"" + std::string(name) + "\" is an absolute path");
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return Fail("The resource name \"" + std::string(name) +
                    "\" holds a character that names may not hold");
    size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: in "a/" the second part
    // starts at 2, the length, and is empty.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return Fail("The resource name \"" + std::string(name) + "\" leaves the resources folder");
        start = end + 1;
    }
    return {};
}

}  // namespace

// The search result is not stored, so the search runs on every call until a folder is set.
std::filesystem::path Resources::Folder() {
    {
        std::lock_guard lock(gMutex);
        if (!gFolder.empty()) return gFolder;
    }
    return SearchFolder();
}

void Resources::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gFolder = folder;
    // The keys do not include the folder, so assets from the old one would otherwise be returned
    // for the new one. Callers that hold an asset keep it alive.
    gAssets.clear();
}

Result<std::filesystem::path> Resources::Find(std::string_view name,
                                              const std::vector<std::string>& extensions) {
    if (auto checked = CheckName(name); !checked) return Fail(checked.error());
    auto root = Folder();
    std::filesystem::path relative(name);
    auto dir = root / relative.parent_path();
    // "ui/Theme" looks in ui/ for the stem "Theme". Only the last extension is cut from a file, so
    // Theme.dark.json answers to "ui/Theme.dark".
    auto stem = relative.filename().string();

    std::vector<std::filesystem::path> matches;
    std::error_code ec;
    // A missing folder sets the error code and yields no matches, so it ends in the same failure
    // as a missing file.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (p.stem() == stem && p.has_extension() && it->is_regular_file(ec)) matches.push_back(p);
    }
    if (matches.empty()) return Fail("No resource named \"" + std::string(name) + "\" in " + root.string());
    // Directory order is unspecified; sorting makes the choice repeatable.
    std::sort(matches.begin(), matches.end());
    // Extensions form the outer loop so that their order beats file order: with .png before .jpg,
    // Theme.png wins although Theme.jpg sorts first.
    for (const auto& ext : extensions) {
        for (const auto& p : matches)
            if (p.extension() == ext) return p;
    }
    if (!extensions.empty()) {
        std::string list;
        for (const auto& ext : extensions) list += (list.empty() ? "" : ", ") + ext;
        return Fail("The resource \"" + std::string(name) + "\" is not a " + list + " file");
    }
    return matches.front();
}

Result<std::string> Resources::LoadText(std::string_view name) {
    auto found = Find(name, {});
    if (!found) return Fail(found.error());
    return FileIO::ReadAll(*found);
}

Result<std::string> Resources::LoadBytes(std::string_view name) {
    return LoadText(name);
}

void Resources::UnloadAll() {
    std::lock_guard lock(gMutex);
    gAssets.clear();
}

std::shared_ptr<SettingsAsset> Resources::Cached(const std::string& name, std::type_index type) {
    std::lock_guard lock(gMutex);
    auto it = gAssets.find({name, type});
    return it == gAssets.end() ? nullptr : it->second;
}

std::shared_ptr<SettingsAsset> Resources::Keep(const std::string& name, std::type_index type,
                                               std::shared_ptr<SettingsAsset> asset) {
    std::lock_guard lock(gMutex);
    // Two threads may load the same asset at once; the first one kept is the one everybody shares.
    auto [it, inserted] = gAssets.try_emplace({name, type}, std::move(asset));
    // This may be another thread's asset; the one passed in is then dropped.
    return it->second;
}

Result<void> Resources::ReadAsset(const std::string& name, SettingsAsset& asset) {
    auto found = Find(name, {".json"});
    if (!found) return Fail(found.error());
    auto read = FileIO::ReadAll(*found);
    if (!read) return Fail(read.error());
    // Set before parsing, so the subclass's reading code and hooks can already use the name.
    asset.SetName(name);
    if (auto parsed = asset.ReadJsonText(*read); !parsed)
        return Fail("Cannot load the resource \"" + name + "\" (" + found->string() + "): " + parsed.error());
    return {};
}

}  // namespace engine
