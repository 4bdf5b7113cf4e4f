// SPDX-License-Identifier: MIT
#include "engine/device/GallerySaver.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/files/FileIO.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Finds the user's pictures folder and copies image files into album subfolders of it.
// SaveImageToGallery checks the permission, then both names, reads the whole image, picks an
// unused name and writes; the first step that fails ends the save. The overrides and the request
// count are shared by all threads under g_mutex. That lock is released before one public method
// calls another, because std::mutex is not recursive and the callee locks it again.
std::mutex g_mutex;
fs::path g_override;
std::optional<GallerySaver::Permission> g_permission;
int g_requests = 0;

// An unset variable and an empty one look the same to the callers, which fall back in both cases.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path Home() {
    return fs::path(Env("HOME"));
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: a quoted path that may begin with $HOME.
fs::path FromUserDirs() {
    std::string config = Env("XDG_CONFIG_HOME");
    const fs::path file = (config.empty() ? Home() / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    // A missing file fails the first read, so the loop is skipped and the result is empty.
    while (std::getline(in, line)) {
        // rfind from position 0 matches only at the start of the line, so commented-out entries
        // are passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Joined as text on purpose: "$HOME/Photos" leaves "/Photos", and the path operator /
        // would take that as absolute and drop the home folder.
        if (value.rfind("$HOME", 0) == 0) return fs::path(Home().string() + value.substr(5));
        if (!value.empty() && value.front() == '/') return fs::path(value);
        // The first matching line decides; a relative or empty value gives no folder, and
        // PicturesFolder moves on to its default.
        return {};
    }
    return {};
}

// An album or file name is one path element: no separators, no "." or "..", nothing hidden.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return false;
    // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from turning negative and being
    // refused as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool CanWrite(const fs::path& folder) {
    std::error_code ec;
    fs::path probe = folder;
    // The folder may not exist yet: it can be made when its nearest existing ancestor is writable.
    while (!probe.empty() && !fs::exists(probe, ec)) {
        // The root is its own parent, so without this check the climb could loop forever.
        if (probe == probe.parent_path()) break;
        probe = probe.parent_path();
    }
    // If ~/Pictures is missing but the home folder exists, the home folder is what gets tested. A
    // plain file in the folder's place gives false.
    return !probe.empty() && fs::is_directory(probe, ec) && access(probe.c_str(), W_OK) == 0;
}

fs::path FreeName(const fs::path& folder, std::string_view fileName, const std::string& extension) {
    fs::path candidate = folder / (std::string(fileName) + extension);
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n)
        candidate = folder / (std::string(fileName) + " " + std::to_string(n) + extension);
    return candidate;
}
}  // namespace

fs::path GallerySaver::PicturesFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    const std::string env = Env("XDG_PICTURES_DIR");
    // A relative value is ignored, as it would depend on the working directory.
    if (!env.empty() && env.front() == '/') return fs::path(env);
    fs::path fromFile = FromUserDirs();
    if (!fromFile.empty()) return fromFile;
    return Home() / "Pictures";
}

void GallerySaver::SetPicturesFolderOverride(const fs::path& folder) {
    std::lock_guard lock(g_mutex);
    g_override = folder;
}

void GallerySaver::SetPermissionOverride(std::optional<Permission> answer) {
    std::lock_guard lock(g_mutex);
    g_permission = answer;
    // The count restarts with each change of the override, so a test sees only the requests made
    // since its own setup.
    g_requests = 0;
}

int GallerySaver::permissionRequests() {
    std::lock_guard lock(g_mutex);
    return g_requests;
}

GallerySaver::Permission GallerySaver::CheckPermission() {
    {
        std::lock_guard lock(g_mutex);
        // A set answer wins before the disk is looked at.
        if (g_permission) return *g_permission;
    }
    return CanWrite(PicturesFolder()) ? Permission::Granted : Permission::Denied;
}

GallerySaver::Permission GallerySaver::RequestPermission() {
    {
        std::lock_guard lock(g_mutex);
        ++g_requests;
    }
    return CheckPermission();
}

GallerySaver::Permission GallerySaver::SaveImageToGallery(const fs::path& existingImage,
                                                          std::string_view album, std::string_view fileName,
                                                          const Completion& completion) {
    const Permission permission = CheckPermission();
    // The completion is not called on this path; the caller learns of the refusal from the return
    // value alone.
    if (permission != Permission::Granted) return permission;
    auto fail = [&](const std::string& why) {
        Debug::LogError("GallerySaver could not save " + existingImage.string() + ": " + why);
        // Calling an empty std::function throws, so a caller may pass none.
        if (completion) completion(false, std::string());
    };
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        fail("the album \"" + std::string(album) + "\" or file name \"" + std::string(fileName) +
             "\" is not a plain name");
        // The return value speaks only of the permission: a failed save still returns Granted, and
        // the log and the completion carry the failure.
        return permission;
    }
    const auto image = FileIO::ReadAll(existingImage);
    if (!image) {
        fail(image.error());
        return permission;
    }
    // The extension comes from the source file with its dot, so fileName is given without one:
    // "Picture" for a .jpg gives "Picture.jpg", while "Picture.jpg" would give "Picture.jpg.jpg".
    const fs::path target =
        FreeName(PicturesFolder() / std::string(album), fileName, existingImage.extension().string());
    if (const auto written = FileIO::WriteAtomic(target, image.value()); !written) {
        fail(written.error());
        return permission;
    }
    if (completion) completion(true, target.string());
    return permission;
}

}  // namespace engine
