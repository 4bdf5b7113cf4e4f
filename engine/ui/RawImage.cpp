// SPDX-License-Identifier: MIT
#include "engine/ui/RawImage.h"

#include <cmath>

namespace engine {

// Stores the texture and its uv rectangle, marks layout dirty when either really changes, and
// derives the preferred size from both.
void RawImage::SetTexture(std::shared_ptr<packages::Texture2D> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetLayoutDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetLayoutDirty();
}

float RawImage::preferredWidth() const {
    // A 256 pixel texture with a uv width of -0.5 reports 128.
    return texture_ ? static_cast<float>(texture_->width()) * std::fabs(uvRect_.width) : 0;
}

float RawImage::preferredHeight() const {
    return texture_ ? static_cast<float>(texture_->height()) * std::fabs(uvRect_.height) : 0;
}

}  // namespace engine
