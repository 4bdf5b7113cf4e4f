// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

struct WebConfigWritten {
    std::filesystem::path file;  // empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

// Writes a web configuration into a content server tree at the place where ConfigService asks for it
// (the address rule of ConfigSetup for the active server environment, below the tree's root), so that the
// sample content and the app take the folder and file name from one source. `entries` becomes "data".
WebConfigWritten WriteWebConfig(const std::filesystem::path& treeRoot, const nlohmann::ordered_json& entries);

}  // namespace content
