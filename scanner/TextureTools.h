// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Math.h"
#include "engine/packages/Asset.h"

namespace scanner {

// Pixel utilities of the earlier camera preview. Pixel arrays are RGBA32 in rows from the bottom one,
// index = x + y * width. Operations given a bad size or rectangle throw std::invalid_argument.
class TextureTools {
  public:
    using Texture2D = engine::packages::Texture2D;
    using Color32 = engine::packages::Color32;
    using Pixels = std::vector<Color32>;
    using RotateFunction = Pixels (*)(const Pixels& sourceImage, int inputWidth, int inputHeight);

    enum class Options { Crop = 0, Resize = 1 };
    enum class RectOptions {
        Center = 0,
        BottomRight = 1,
        TopRight = 2,
        BottomLeft = 3,
        TopLeft = 4,
        Custom = 9
    };
    // Point takes the nearest texel centre; Bilinear averages neighbours (and areas when shrinking).
    enum class FilterMode { Point, Bilinear };

    static int IndexOf(int x, int y, int width) { return x + y * width; }

    // Copies the block that rect and the option place on texture into outputTex, which must be the
    // rectangle's size; xMod and yMod move a Custom block in from the top-right corner.
    static void CropWithRect(const Texture2D& texture, engine::Rect rect, RectOptions rectOptions, int xMod,
                             int yMod, Texture2D& outputTex);
    // outputTex takes src's picture scaled to outputTex's size.
    static void scaled(const Texture2D& src, Texture2D& outputTex, FilterMode mode);
    // src's picture scaled to width x height, upright; transparent black where src has no pixels.
    static std::unique_ptr<Texture2D> _gpu_scale(const Texture2D& src, int width, int height,
                                                 FilterMode fmode);
    // tex itself becomes width x height, its picture scaled.
    static void scale(Texture2D& tex, int width, int height, FilterMode mode);
    // outputTexture, which must be the origin's size, takes the origin turned by angle degrees.
    static void RotateTexture(const Texture2D& originTexture, Texture2D& outputTexture, double angle);
    static Pixels RotateImageMatrix(const Pixels& matrix, int width, int height, double angle);
    // Turns by phi radians about the image's integer centre, keeping the size: each output pixel takes
    // the source pixel its position maps to (coordinates truncated toward zero), transparent black where
    // that lies outside.
    static Pixels rotateSquare(const Pixels& arr, int width, int height, double phi);

    static Pixels RotateClockwise(const Pixels& sourceImage, int inputWidth, int inputHeight);
    static Pixels RotateCounterclockwise(const Pixels& sourceImage, int inputWidth, int inputHeight);
    static Pixels Rotate180(const Pixels& sourceImage, int inputWidth, int inputHeight);
    static Pixels DoNotRotate(const Pixels& sourceImage, int inputWidth, int inputHeight);
    // By (angle + 360) mod 360 in degrees: 90, 180 and 270 turn, anything else does not.
    static RotateFunction GetRotateFunctionForAngle(int angle);
    // Mirrors each row of width pixels in place; a partial last row stays as it is.
    static void FlipHorizontally(Pixels& sourceImage, int width);
};

}  // namespace scanner
