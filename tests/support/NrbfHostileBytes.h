// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"

namespace engine::nrbf::testing {

using Bytes = std::vector<std::uint8_t>;
using BytesReader = std::function<void(const Bytes&)>;

// The NRBF error text the call ends with, or "no error".
inline std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "no error";
}

// The whole bytes read; every shorter prefix fails with an NRBF error, never anything worse.
inline void ExpectEveryTruncationFails(const std::string& what, const Bytes& bytes, const BytesReader& read) {
    read(bytes);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        const std::string error = ErrorOf([&] { read(cut); });
        EXPECT_EQ(error.rfind("NRBF: ", 0), 0u) << what << " cut at " << n << ": " << error;
    }
}

// Under the sanitizers this finds reads past the end, overflows and runaway allocations. One value per
// offset, cycling, keeps the run short while every byte and every value is tried.
inline void ReadEveryCorruptedByte(const Bytes& bytes, const BytesReader& read) {
    const std::uint8_t values[] = {0x00, 0xff, 0x7f, 0x80, 0x01};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes bad = bytes;
        bad[i] = values[i % 5];
        try {
            read(bad);
        } catch (const NrbfError&) {
        }
    }
}

}  // namespace engine::nrbf::testing
