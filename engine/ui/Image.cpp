// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite_ == sprite) return;
    const bool resized = !sprite_ || !sprite || sprite_->size != sprite->size;
    sprite_ = std::move(sprite);
    if (resized) SetLayoutDirty();
}

}  // namespace engine
