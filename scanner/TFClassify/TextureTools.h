// SPDX-License-Identifier: MIT
#pragma once

#include "scanner/TextureTools.h"

namespace scanner::TFClassify {

// The classifier's view of the pixel utilities: the first seven operations, the same ones.
class TextureTools : private scanner::TextureTools {
  public:
    using scanner::TextureTools::FilterMode;
    using scanner::TextureTools::Pixels;
    using scanner::TextureTools::RectOptions;
    using scanner::TextureTools::Texture2D;

    using scanner::TextureTools::_gpu_scale;
    using scanner::TextureTools::CropWithRect;
    using scanner::TextureTools::RotateImageMatrix;
    using scanner::TextureTools::rotateSquare;
    using scanner::TextureTools::RotateTexture;
    using scanner::TextureTools::scale;
    using scanner::TextureTools::scaled;
};

}  // namespace scanner::TFClassify
