// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/object/Math.h"

namespace engine::packages {
class Texture2D;
}

namespace engine::render {

// Textures converted into drawing surfaces, kept from frame to frame so that a screen whose textures do
// not change (a grid of thumbnails that only scrolls) converts nothing. A texture's surfaces go as soon
// as its pixels change, when the texture itself is gone, or once no frame has drawn it for a while.
// Main thread only, like the renderer that holds it.
class TextureSurfaceCache {
  public:
    // Frames an unused entry is kept: cells that scroll out and back in within this stay converted.
    static constexpr std::uint64_t kIdleFrames = 120;

    TextureSurfaceCache() = default;
    TextureSurfaceCache(const TextureSurfaceCache&) = delete;
    TextureSurfaceCache& operator=(const TextureSurfaceCache&) = delete;

    // The texture's pixels with their colours multiplied by `tint`, as Cairo's premultiplied ARGB; none
    // when the texture has no pixels. The surface belongs to the cache and stays valid until EndFrame.
    cairo_surface_t* Surface(const std::shared_ptr<const packages::Texture2D>& texture, Color tint);
    // Drops what the frame did not use for kIdleFrames frames, and the entries of textures that are gone.
    void EndFrame();
    void Clear() { entries_.clear(); }

    std::size_t textureCount() const { return entries_.size(); }
    // Conversions made since the cache was created: a frame that converts nothing leaves it unchanged.
    std::uint64_t conversions() const { return conversions_; }

  private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    struct Entry {
        std::weak_ptr<const packages::Texture2D> texture;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        // By tint, its four channels in 8 bits each.
        std::map<std::uint32_t, SurfacePtr> surfaces;
    };

    std::unordered_map<const packages::Texture2D*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t conversions_ = 0;
};

}  // namespace engine::render
