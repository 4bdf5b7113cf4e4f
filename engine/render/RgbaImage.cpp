// SPDX-License-Identifier: MIT
#include "engine/render/RgbaImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/render/CairoPixels.h"

namespace engine::render {
namespace {

// Gives bounds-checked pixel access, carries pictures to and from PNG through cairo surfaces, and
// compares two pictures. The file functions wrap the in-memory ones: WritePng encodes before it
// writes, ReadPng loads the whole file before it decodes. Cairo streams through two callbacks, one
// advancing a cursor over the input, the other appending to a string. EncodePng signals failure
// with an empty string, which WritePng turns into an error.
struct ReadCursor {
    std::string_view bytes;
    size_t offset = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap. Cairo needs exactly
    // `length` bytes, so a short remainder is an error.
    if (cursor->bytes.size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Rgba RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widened before multiplying so that large pictures do not overflow int. In a picture 10 wide,
    // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, Rgba c) {
    // Writes outside the picture are dropped, as reads there give transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::string EncodePng(const RgbaImage& image) {
    std::string out;
    if (image.empty()) return out;
    cairo_surface_t* surface = SurfaceFromRgba(image.pixels.data(), image.width, image.height);
    // Some chunks may have arrived before a failure, so the partial output is thrown away.
    if (cairo_surface_write_to_png_stream(surface, WriteChunk, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    cairo_surface_destroy(surface);
    return out;
}

Result<RgbaImage> DecodePng(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature) return Fail("not a PNG picture");
    ReadCursor cursor{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadChunk, &cursor);
    // Cairo reports failure through the surface's status, not a null pointer, and a failed surface
    // is still destroyed.
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Fail(std::string("damaged PNG picture: ") + cairo_status_to_string(status));
    }
    RgbaImage image = RgbaFromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

Result<void> WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    const std::string bytes = EncodePng(image);
    if (bytes.empty()) return Fail("cannot encode an empty picture as PNG for " + path.string());
    return FileIO::WriteAtomic(path, bytes);
}

Result<RgbaImage> ReadPng(const std::filesystem::path& path) {
    auto read = FileIO::ReadAll(path);
    if (!read) return Fail(read.error());
    auto image = DecodePng(*read);
    if (!image) return Fail(image.error() + " (" + path.string() + ")");
    return image;
}

ImageDifference Compare(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height) {
        // maxChannelDelta stays 0 here, so callers must look at sizeDiffers before trusting it.
        d.sizeDiffers = true;
        d.differingShare = 1;
        return d;
    }
    size_t differing = 0;
    const size_t count = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        // A pixel counts once, by its worst channel: differences of 2, 0, 5 and 0 count at
        // tolerance 4 but not at 5.
        if (worst > tolerance) ++differing;
    }
    // Two empty pictures count as equal, without dividing by zero.
    d.differingShare = count ? static_cast<double>(differing) / static_cast<double>(count) : 0;
    return d;
}

}  // namespace engine::render
