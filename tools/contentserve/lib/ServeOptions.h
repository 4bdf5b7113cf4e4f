// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentserve {

struct ServeOptions {
    std::filesystem::path root;
    // 0 picks a free port; the one taken is printed.
    int port = -1;
    // Kilobits per second shared by every answer in flight; 0 for no limit.
    int kbps = 0;
    // Milliseconds each answer waits before its first byte.
    int delayMs = 0;
    bool help = false;
};

struct ParsedServeOptions {
    ServeOptions options;
    std::string error;
};

ParsedServeOptions ParseServeOptions(const std::vector<std::string>& args);
std::string ServeUsageText();

}  // namespace contentserve
