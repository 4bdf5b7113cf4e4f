// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

// Bounds that keep hostile input from exhausting memory or the stack.
struct ReaderLimits {
    std::size_t maxObjects = 1'000'000;  // strings, classes and arrays in one stream
    // Member values and elements of arrays other than primitive ones, in one stream; primitive elements
    // are bounded by the bytes themselves.
    std::size_t maxElements = 1'000'000;
    int maxDepth = 64;  // records nested inside one another
    std::size_t maxStreams = 64;
};

// Reads one stream starting at `offset`; on return `offset` is just past its end record.
Stream ReadStream(std::span<const std::uint8_t> bytes, std::size_t& offset, const ReaderLimits& limits = {});

// Reads one stream from the start and ignores whatever follows its end record.
Stream ReadStream(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});

// Reads exactly `count` streams written one after another; bytes after the last are ignored.
std::vector<Stream> ReadStreams(std::span<const std::uint8_t> bytes, std::size_t count,
                                const ReaderLimits& limits = {});

}  // namespace engine::nrbf
