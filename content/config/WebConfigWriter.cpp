// SPDX-License-Identifier: MIT
#include "content/config/WebConfigWriter.h"

#include "content/config/ConfigSetup.h"
#include "engine/files/FileIO.h"

namespace content {

// Wraps the entries in a "data" object, the member ConfigService parses, and writes them at the
// address ConfigSetup gives; failures come back as text in the result.
WebConfigWritten WriteWebConfig(const std::filesystem::path& treeRoot,
                                const nlohmann::ordered_json& entries) {
    auto setup = ConfigSetup::instance();
    if (!setup) return {{}, "Unable to find ConfigSetup in the resources folder"};
    ConfigSetup::BuildParts build = ConfigSetup::ActiveBuildParts();
    // Emptied so that the address starts at "Config/". An absolute path on the right of the /
    // operator would replace treeRoot instead of extending it.
    build.contentPath.clear();
    const std::filesystem::path file = treeRoot / setup->GetConfigPath(false, build);
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["data"] = entries;
    const auto status = engine::FileIO::WriteAtomic(file, root.dump(2) + "\n");
    if (!status) return {{}, status.error()};
    return {file, {}};
}

}  // namespace content
