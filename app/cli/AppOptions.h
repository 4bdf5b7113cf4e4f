// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::string dataDir;
    std::string scriptFile;
    std::string content;
    // Written at the end of the run.
    std::string screenshot;
    std::string camera;
    // Runs as a development build: the debug tools are there.
    bool development = false;
    bool help = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The content server address for --content: a URL stays as it is; a folder becomes a file:// address of
// its absolute path, ending in '/', so that relative content paths join onto it.
std::string ContentAddress(const std::string& folderOrUrl);

}  // namespace app
