// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A graphic showing a sprite (or a plain colour without one). Its preferred size is the sprite's.
class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // The shown share of a filled image, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return sprite_ ? sprite_->size.x : 0; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return sprite_ ? sprite_->size.y : 0; }

  private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;
};

}  // namespace engine
