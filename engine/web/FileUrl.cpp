// SPDX-License-Identifier: MIT
#include "engine/web/FileUrl.h"

#include <system_error>

namespace engine {

// Makes the path absolute, normalises it as text without resolving links, then encodes it byte by
// byte.
std::string FileUrlFromPath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If no absolute path can be formed, the path is used as given.
    if (ec) absolute = path;
    std::string text = absolute.lexically_normal().string();
    // This asks the file system, so a folder that does not exist yet gets no slash.
    if (std::filesystem::is_directory(absolute, ec) && (text.empty() || text.back() != '/')) text += '/';
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // A space (0x20) becomes %20. The unsigned byte keeps c >> 4 within 0 to 15.
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace engine
