// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::nrbf::testing {

inline std::string FixturePath(const std::string& name) {
    return std::string(CC_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name;
}

inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Our writer's output for one of the files in written/, which check-written.sh has mono deserialise. With
// NRBF_UPDATE_WRITTEN set the bytes replace the file instead, after a deliberate change to a writer.
inline void ExpectWrittenFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    if (std::getenv("NRBF_UPDATE_WRITTEN") != nullptr) {
        std::ofstream(FixturePath(file), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    EXPECT_EQ(bytes, ReadFixture(file)) << file;
}

}  // namespace engine::nrbf::testing
