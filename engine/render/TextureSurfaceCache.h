// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/object/Math.h"
#include "engine/ui/Material.h"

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

    // A texture as drawn at one size: the part `source` of it, in pixels from its top-left corner,
    // resampled to `width` x `height` pixels with `material` laid over it.
    struct Resampling {
        Rect source;
        int width = 0, height = 0;
        std::optional<Material> material;
        bool operator==(const Resampling&) const = default;
    };
    using ResampleDrawer = std::function<void(cairo_t*)>;
    // The texture (tinted) as `resampling` asks, drawn by `draw` into a clear surface of that size and
    // kept while frames go on drawing it so; none while it is not yet worth keeping: a picture is kept
    // once it is drawn at the same size on two frames running, so one that changes size on every frame
    // (a pinch) costs no copies. One size is kept per texture and tint; the surface stays valid until
    // EndFrame.
    cairo_surface_t* Resampled(const std::shared_ptr<const packages::Texture2D>& texture, Color tint,
                               const Resampling& resampling, const ResampleDrawer& draw);
    std::size_t resampledCount() const;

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
    struct KeptResampling {
        Resampling resampling;
        SurfacePtr surface;  // none while only asked for once
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        std::weak_ptr<const packages::Texture2D> texture;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        // By tint, its four channels in 8 bits each.
        std::map<std::uint32_t, SurfacePtr> surfaces;
        std::map<std::uint32_t, KeptResampling> resampled;
    };
    // The texture's entry, emptied when its pixels or the texture behind the address changed.
    Entry& EntryFor(const std::shared_ptr<const packages::Texture2D>& texture);

    std::unordered_map<const packages::Texture2D*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t conversions_ = 0;
};

}  // namespace engine::render
