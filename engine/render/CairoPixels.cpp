// SPDX-License-Identifier: MIT
#include "engine/render/CairoPixels.h"

#include <array>
#include <cmath>
#include <cstring>

namespace engine::render {

namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

// Each channel value times the tint's share, rounded.
ChannelTable Scaled(float share) {
    ChannelTable table;
    // The clamp keeps each product within 0 to 255, so the cast below fits.
    const float k = Mathf::Clamp01(share);
    for (int v = 0; v < 256; ++v)
        table[static_cast<size_t>(v)] = static_cast<std::uint8_t>(std::lround(v * k));
    return table;
}

}  // namespace

// The caller owns the result and releases it with cairo_surface_destroy. When creation fails, the
// returned surface carries an error status rather than being null.
cairo_surface_t* SurfaceFromRgba(const std::uint8_t* rgba, int width, int height, Color tint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Built once per call, so each pixel needs table lookups instead of float arithmetic.
    const ChannelTable tr = Scaled(tint.r), tg = Scaled(tint.g), tb = Scaled(tint.b), ta = Scaled(tint.a);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        // Source rows are tightly packed, while Cairo's stride may include padding.
        const std::uint8_t* src = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, src += 4) {
            const std::uint32_t a = ta[src[3]];
            // Tints first, then premultiplies, with 127 added to round to nearest: red 200 at
            // alpha 128 gives (25600 + 127) / 255 = 100. No colour can exceed its alpha.
            const std::uint32_t r = (tr[src[0]] * a + 127) / 255;
            const std::uint32_t g = (tg[src[1]] * a + 127) / 255;
            const std::uint32_t b = (tb[src[2]] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Needs an image surface, since size, stride and pixels are read directly.
RgbaImage RgbaFromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    RgbaImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Without an alpha channel the top byte has no meaning, so such pixels count as opaque.
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* dst = image.pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, dst += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = hasAlpha ? p >> 24 : 255;
            if (a == 255) {
                dst[0] = static_cast<std::uint8_t>((p >> 16) & 0xff);
                dst[1] = static_cast<std::uint8_t>((p >> 8) & 0xff);
                dst[2] = static_cast<std::uint8_t>(p & 0xff);
                dst[3] = 255;
                continue;
            }
            auto unpremultiply = [a](std::uint32_t c) {
                // Alpha 0 has no colour to recover and would divide by zero. Otherwise a / 2
                // rounds: 100 at alpha 128 gives (25500 + 64) / 128 = 199, so the 200
                // premultiplied above returns one lower. The result fits a byte as long as c is at
                // most a.
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            dst[0] = unpremultiply((p >> 16) & 0xff);
            dst[1] = unpremultiply((p >> 8) & 0xff);
            dst[2] = unpremultiply(p & 0xff);
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace engine::render
