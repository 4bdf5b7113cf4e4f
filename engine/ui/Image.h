// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/packages/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"

namespace engine {

// Nine-slice borders in pixels: the edges that keep their size when a sliced image stretches.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

// A graphic showing a sprite (or a plain colour without one). Its preferred size is the sprite's.
class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<packages::Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<packages::Sprite> sprite);
    // Content sprites carry no borders; the scene sets them for sliced art.
    SpriteBorder spriteBorder() const { return spriteBorder_; }
    void SetSpriteBorder(SpriteBorder border) { spriteBorder_ = border; }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // The shown share of a filled image, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return SpriteSize().x; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return SpriteSize().y; }

  private:
    Vector2 SpriteSize() const;

    std::shared_ptr<packages::Sprite> sprite_;
    SpriteBorder spriteBorder_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;
};

}  // namespace engine
