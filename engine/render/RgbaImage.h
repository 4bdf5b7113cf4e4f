// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/FileIO.h"

namespace engine::render {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture in memory: top row first, 4 bytes a pixel, straight (not premultiplied) alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
};

std::string EncodePng(const RgbaImage& image);
// Fails when the bytes are not a PNG picture.
Result<RgbaImage> DecodePng(std::string_view bytes);
// Written to a temporary file and renamed over the old one.
Result<void> WritePng(const std::filesystem::path& path, const RgbaImage& image);
Result<RgbaImage> ReadPng(const std::filesystem::path& path);

// How far two pictures of the same size differ: the largest difference of one channel, and the share of
// pixels where some channel differs by more than `tolerance`.
struct ImageDifference {
    int maxChannelDelta = 0;
    double differingShare = 0;
    bool sizeDiffers = false;
};
ImageDifference Compare(const RgbaImage& a, const RgbaImage& b, int tolerance);

}  // namespace engine::render
