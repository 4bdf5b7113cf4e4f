// SPDX-License-Identifier: MIT
#include "engine/packages/PackageNames.h"

namespace engine::packages {

// Checks the names used for cache files and the server folders built from them: the folder check
// cuts its text at slashes and passes each segment through the name check. Upper-case letters
// fail.
bool IsValidPackageName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool IsValidPackageFolder(std::string_view folder) {
    while (!folder.empty()) {
        const auto slash = folder.find('/');
        // "a/b" fails here because its last segment lacks a slash.
        if (slash == std::string_view::npos) return false;
        if (!IsValidPackageName(folder.substr(0, slash))) return false;
        folder.remove_prefix(slash + 1);
    }
    return true;
}

}  // namespace engine::packages
