// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/packages/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/Material.h"

namespace engine {

// A graphic showing a texture, or the part of it that the uv rectangle picks (in texture fractions,
// from the bottom-left). Its preferred size is that part's size in pixels.
class RawImage : public Graphic, public ILayoutElement {
  public:
    const std::shared_ptr<packages::Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<packages::Texture2D> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    // None draws the texture as it is.
    const std::shared_ptr<const Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

  private:
    std::shared_ptr<packages::Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
    std::shared_ptr<const Material> material_;
};

}  // namespace engine
