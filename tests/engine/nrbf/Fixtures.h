// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::nrbf::testing {

inline std::string FixturePath(const std::string& name) {
    // The path starts at the source directory given by the build, so tests do not depend on the
    // working directory.
    return std::string(CC_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name;
}

inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    // Without this check an absent file would read as zero bytes.
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::nrbf::testing
