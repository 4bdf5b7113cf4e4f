// SPDX-License-Identifier: MIT
#include "engine/render/TextureSurfaceCache.h"

#include <cmath>
#include <vector>

#include "engine/packages/Asset.h"
#include "engine/render/CairoPixels.h"

namespace engine::render {
namespace {

// Keeps Cairo surfaces made from textures between frames, so that unchanged textures are not
// converted again. Both lookups go through EntryFor, which finds the entry by texture address,
// empties it when stale and stamps it with the current frame; within an entry, pictures are told
// apart by tint. Surface converts on the first request, while Resampled waits for a repeated one.
// EndFrame has to run after each frame's drawing, because it ages entries and moves the frame
// counter on.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255));
}

// Tints that round to the same four bytes share one surface. For example (1, 0.5, 0, 1) gives
// bytes 255, 128, 0, 255 and the key 0xFF8000FF.
std::uint32_t TintKey(Color tint) {
    return static_cast<std::uint32_t>(Channel(tint.r)) << 24 |
           static_cast<std::uint32_t>(Channel(tint.g)) << 16 |
           static_cast<std::uint32_t>(Channel(tint.b)) << 8 | Channel(tint.a);
}

}  // namespace

TextureSurfaceCache::Entry& TextureSurfaceCache::EntryFor(
    const std::shared_ptr<const packages::Texture2D>& texture) {
    // Read the version before the pixels: a change in between leaves a version that is already old,
    // so the next frame converts again rather than keeping stale pixels.
    const std::uint64_t version = texture->pixelsVersion();
    // A new entry holds an empty weak pointer, which never equals the texture, so first use takes
    // the reset path too.
    Entry& entry = entries_[texture.get()];
    // The same address can come back for a new texture once the old one is gone.
    if (entry.version != version || entry.texture.lock() != texture) {
        entry.surfaces.clear();
        entry.resampled.clear();
        entry.texture = texture;
        entry.version = version;
    }
    entry.lastUsed = frame_;
    return entry;
}

cairo_surface_t* TextureSurfaceCache::Resampled(const std::shared_ptr<const packages::Texture2D>& texture,
                                                Color tint, const Resampling& resampling,
                                                const ResampleDrawer& draw) {
    if (!texture || resampling.width <= 0 || resampling.height <= 0) return nullptr;
    Entry& entry = EntryFor(texture);
    auto [it, added] = entry.resampled.try_emplace(TintKey(tint));
    KeptResampling& kept = it->second;
    const bool same = !added && kept.resampling == resampling;
    // A gap of 0 or 1 counts as running, so a second request within one frame also qualifies.
    const bool running = !added && frame_ - kept.lastUsed <= 1;
    kept.lastUsed = frame_;
    if (same && kept.surface) return kept.surface.get();
    // A changed size, source or material overwrites the slot and starts the wait again.
    if (!same || !running) {
        kept.resampling = resampling;
        kept.surface.reset();
        return nullptr;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, resampling.width, resampling.height));
    // Nothing is stored on failure, so the next request tries again.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(surface.get());
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    kept.surface = std::move(surface);
    return kept.surface.get();
}

std::size_t TextureSurfaceCache::resampledCount() const {
    std::size_t n = 0;
    for (const auto& [texture, entry] : entries_) {
        for (const auto& [tint, kept] : entry.resampled) n += kept.surface ? 1 : 0;
    }
    return n;
}

cairo_surface_t* TextureSurfaceCache::Surface(const std::shared_ptr<const packages::Texture2D>& texture,
                                              Color tint) {
    if (!texture) return nullptr;
    Entry& entry = EntryFor(texture);
    const std::uint32_t key = TintKey(tint);
    auto found = entry.surfaces.find(key);
    if (found != entry.surfaces.end()) return found->second.get();

    const int width = texture->width(), height = texture->height();
    if (width <= 0 || height <= 0) return nullptr;
    const std::vector<std::uint8_t> pixels = texture->rgbaTopDown();
    // A 2 x 3 texture must give exactly 24 bytes, since the conversion reads four per pixel.
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    SurfacePtr surface(SurfaceFromRgba(pixels.data(), width, height, tint));
    ++conversions_;
    return entry.surfaces.emplace(key, std::move(surface)).first->second.get();
}

void TextureSurfaceCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A resampled copy is a picture at screen size: it goes with the first frame that does not draw it.
        std::erase_if(it->second.resampled, [&](const auto& kept) { return kept.second.lastUsed < frame_; });
        // An entry last used in frame 10 goes at the end of frame 130.
        const bool idle = frame_ - it->second.lastUsed >= kIdleFrames;
        it = idle || it->second.texture.expired() ? entries_.erase(it) : std::next(it);
    }
    // Advanced last, because the comparisons above need the number of the frame just drawn.
    ++frame_;
}

}  // namespace engine::render
