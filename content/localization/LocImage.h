// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/packages/Asset.h"
#include "engine/ui/RawImage.h"

namespace content {

// A picture that differs per language: when it starts, the image takes the picture of the current tag
// and keeps its own when the list has none.
class LocImage : public engine::Component {
  public:
    struct LocImg {
        std::string language;
        std::shared_ptr<engine::packages::Texture2D> texture;
    };

    void Start() override;

    // When none is set, the raw image on the same object.
    engine::Ref<engine::RawImage> img;
    std::vector<LocImg> locImgs;
};

}  // namespace content
