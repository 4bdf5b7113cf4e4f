// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

namespace engine {

// Swaps the shown sprite, marking the layout dirty only when it differs, and measures the sprite's
// texture in pixels for the preferred size.
void Image::SetSprite(std::shared_ptr<packages::Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

Vector2 Image::SpriteSize() const {
    if (!sprite_ || !sprite_->texture()) return {};
    const auto& texture = *sprite_->texture();
    return {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

}  // namespace engine
