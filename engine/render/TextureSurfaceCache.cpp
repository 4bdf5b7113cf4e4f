// SPDX-License-Identifier: MIT
#include "engine/render/TextureSurfaceCache.h"

#include <cmath>
#include <vector>

#include "engine/packages/Asset.h"
#include "engine/render/CairoPixels.h"

namespace engine::render {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255));
}

std::uint32_t TintKey(Color tint) {
    return static_cast<std::uint32_t>(Channel(tint.r)) << 24 |
           static_cast<std::uint32_t>(Channel(tint.g)) << 16 |
           static_cast<std::uint32_t>(Channel(tint.b)) << 8 | Channel(tint.a);
}

}  // namespace

cairo_surface_t* TextureSurfaceCache::Surface(const std::shared_ptr<const packages::Texture2D>& texture,
                                              Color tint) {
    if (!texture) return nullptr;
    // Read the version before the pixels: a change in between leaves a version that is already old,
    // so the next frame converts again rather than keeping stale pixels.
    const std::uint64_t version = texture->pixelsVersion();
    Entry& entry = entries_[texture.get()];
    // The same address can come back for a new texture once the old one is gone.
    if (entry.version != version || entry.texture.lock() != texture) {
        entry.surfaces.clear();
        entry.texture = texture;
        entry.version = version;
    }
    entry.lastUsed = frame_;
    const std::uint32_t key = TintKey(tint);
    auto found = entry.surfaces.find(key);
    if (found != entry.surfaces.end()) return found->second.get();

    const int width = texture->width(), height = texture->height();
    if (width <= 0 || height <= 0) return nullptr;
    const std::vector<std::uint8_t> pixels = texture->rgbaTopDown();
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    SurfacePtr surface(SurfaceFromRgba(pixels.data(), width, height, tint));
    ++conversions_;
    return entry.surfaces.emplace(key, std::move(surface)).first->second.get();
}

void TextureSurfaceCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool idle = frame_ - it->second.lastUsed >= kIdleFrames;
        it = idle || it->second.texture.expired() ? entries_.erase(it) : std::next(it);
    }
    ++frame_;
}

}  // namespace engine::render
