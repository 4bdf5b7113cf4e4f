// SPDX-License-Identifier: MIT
#include "scanner/TextureTools.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace scanner {

namespace {

using Pixels = TextureTools::Pixels;

// Crops, scales, rotates and mirrors pixel arrays and the textures that hold them. The texture
// operations read the source's pixels, build a new array and write that into the output texture,
// whose size is settled beforehand. Turning by a free angle runs through rotateSquare and keeps
// the image size, while the fixed turns run through Moved, a quarter turn giving an array laid out
// with width and height swapped. This size check guards both routes, since their index arithmetic
// would otherwise run past the array.
void RequireSize(const Pixels& pixels, int width, int height) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("Pixel count is not width x height");
}

// Each output pixel takes the source texel whose centre lies nearest to its own centre.
Pixels PointScaled(const Pixels& src, int srcWidth, int srcHeight, int width, int height) {
    Pixels out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The added half is the pixel's centre: enlarging 2 rows to 4 gives 0.25, 0.75, 1.25 and
        // 1.75, so rows 0, 0, 1, 1. The min keeps the index inside the source however the division
        // rounds.
        const int sy = std::min(srcHeight - 1, static_cast<int>((y + 0.5) * srcHeight / height));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(srcWidth - 1, static_cast<int>((x + 0.5) * srcWidth / width));
            out[TextureTools::IndexOf(x, y, width)] = src[TextureTools::IndexOf(sx, sy, srcWidth)];
        }
    }
    return out;
}

// Each source pixel (x, y) goes to the output index that place gives it.
template <class Place>
Pixels Moved(const Pixels& source, int width, int height, Place place) {
    RequireSize(source, width, height);
    Pixels out(source.size());
    // Nothing checks the index from place, so it must map the pixels one to one onto 0 up to size
    // - 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out[place(x, y)] = source[TextureTools::IndexOf(x, y, width)];
    return out;
}

}  // namespace

void TextureTools::CropWithRect(const Texture2D& texture, engine::Rect rect, RectOptions rectOptions,
                                int xMod, int yMod, Texture2D& outputTex) {
    if (rect.width < 0 || rect.height < 0) throw std::invalid_argument("Invalid texture size");
    // The sizes are compared as floats, so a fractional rectangle such as 10.5 wide matches no
    // texture and is refused here.
    if (rect.width != static_cast<float>(outputTex.width()) ||
        rect.height != static_cast<float>(outputTex.height()))
        throw std::invalid_argument("Output texture is not the correct size defined in crop rect");
    if (rect.width == 0 || rect.height == 0) return;

    const auto textureWidth = static_cast<float>(texture.width());
    const auto textureHeight = static_cast<float>(texture.height());
    float x = 0;
    float y = 0;
    // Row 0 is the bottom one, so the top options count down from the texture's height. A right or
    // top option works out that coordinate from the texture and ignores the rectangle's own: a 30
    // wide block in a 100 wide texture starts at x = 70. The check after the switch still tests
    // rect.x and rect.y, whichever option is chosen.
    switch (rectOptions) {
        case RectOptions::Center:
            x = (textureWidth - rect.width) * 0.5F;
            y = (textureHeight - rect.height) * 0.5F;
            break;
        case RectOptions::BottomRight:
            x = textureWidth - rect.width;
            y = rect.y;
            break;
        case RectOptions::TopRight:
            x = textureWidth - rect.width;
            y = textureHeight - rect.height;
            break;
        case RectOptions::BottomLeft:
            x = rect.x;
            y = rect.y;
            break;
        case RectOptions::TopLeft:
            x = rect.x;
            y = textureHeight - rect.height;
            break;
        case RectOptions::Custom: {
            x = textureWidth - rect.width - static_cast<float>(xMod);
            // A modifier negative enough to push the origin past the edge falls back to 0. With
            // texture 100 and block 30, xMod 20 gives 50 and xMod -40 gives 110, hence 0, while
            // xMod -10 gives 80, which the check below refuses.
            if (x > textureWidth) x = 0;
            y = textureHeight - rect.height - static_cast<float>(yMod);
            if (y > textureHeight) y = 0;
            break;
        }
    }
    // The last two checks catch a block moved out past the right or top edge (a negative modifier),
    // which the others let through.
    if (rect.x + rect.width > textureWidth || rect.y + rect.height > textureHeight ||
        x > rect.x + textureWidth || y > rect.y + textureHeight || x < 0 || y < 0 ||
        x + rect.width > textureWidth || y + rect.height > textureHeight)
        throw std::invalid_argument("Set value crop less than origin texture size");

    // Centring can leave half a pixel: (101 - 30) * 0.5 is 35.5, which becomes 35.
    const int originX = static_cast<int>(std::floor(x));
    const int originY = static_cast<int>(std::floor(y));
    const int width = static_cast<int>(std::floor(rect.width));
    const int height = static_cast<int>(std::floor(rect.height));
    const int textureStride = texture.width();
    const Pixels source = texture.GetPixels32();
    Pixels block(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows are copied one at a time because the source stride is the whole texture's width:
        // origin (70, 10) in a 100 wide texture starts at index 1070.
        const auto from = source.begin() + IndexOf(originX, originY + row, textureStride);
        std::copy(from, from + width, block.begin() + IndexOf(0, row, width));
    }
    outputTex.SetPixels32(block);
}

void TextureTools::scaled(const Texture2D& src, Texture2D& outputTex, FilterMode mode) {
    outputTex.SetPixels32(_gpu_scale(src, outputTex.width(), outputTex.height(), mode)->GetPixels32());
}

std::unique_ptr<TextureTools::Texture2D> TextureTools::_gpu_scale(const Texture2D& src, int width, int height,
                                                                  FilterMode fmode) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Invalid texture size");
    const int srcWidth = src.width();
    const int srcHeight = src.height();
    // Without this, PointScaled would clamp its index to -1 for a source that has no pixels.
    if (srcWidth == 0 || srcHeight == 0)
        return std::make_unique<Texture2D>(src.name, width, height, src.format());
    if (fmode == FilterMode::Point) {
        auto out = std::make_unique<Texture2D>(src.name, width, height, src.format());
        out->SetPixels32(PointScaled(src.GetPixels32(), srcWidth, srcHeight, width, height));
        return out;
    }
    // Resize works in place, so it is given a copy at the source's own size and src stays
    // unchanged.
    auto out = std::make_unique<Texture2D>(src.name, srcWidth, srcHeight, src.format());
    out->SetPixels32(src.GetPixels32());
    out->Resize(width, height);
    return out;
}

void TextureTools::scale(Texture2D& tex, int width, int height, FilterMode mode) {
    // The scaled pixels are taken before tex is resized, because Resize changes its picture;
    // writing them back afterwards keeps the result of the requested mode.
    const Pixels pixels = _gpu_scale(tex, width, height, mode)->GetPixels32();
    // A texture without pixels has no size to change.
    if (tex.Resize(width, height)) tex.SetPixels32(pixels);
}

void TextureTools::RotateTexture(const Texture2D& originTexture, Texture2D& outputTexture, double angle) {
    const int width = originTexture.width();
    const int height = originTexture.height();
    if (outputTexture.width() != width || outputTexture.height() != height)
        throw std::invalid_argument("Output texture is not the size of the origin texture");
    outputTexture.SetPixels32(RotateImageMatrix(originTexture.GetPixels32(), width, height, angle));
}

Pixels TextureTools::RotateImageMatrix(const Pixels& matrix, int width, int height, double angle) {
    // The factor is pi / 180, so 90 degrees becomes about 1.5708.
    return rotateSquare(matrix, width, height, angle * 0.017453292519943295);
}

Pixels TextureTools::rotateSquare(const Pixels& arr, int width, int height, double phi) {
    RequireSize(arr, width, height);
    Pixels out(arr.size());
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    // The integer centre is column 2 for widths 4 and 5 alike, so an even-sized image has no pixel
    // row or column exactly in its middle.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    for (int y = 0; y < height; ++y) {
        const int dy = y - halfHeight;
        for (int x = 0; x < width; ++x) {
            const int dx = x - halfWidth;
            // Each output pixel is traced back to its source, which leaves no holes as pushing
            // source pixels forward could. In a 5 x 5 image turned by 90 degrees, output (4, 2)
            // has dx 2 and dy 0, so it reads column 2 of row 0: the bottom middle moves to the
            // right middle.
            const double row = cosPhi * dy - sinPhi * dx + halfHeight;
            const double col = sinPhi * dy + cosPhi * dx + halfWidth;
            // Truncation toward zero keeps (-1, 0) inside; the comparisons also turn a NaN away before the
            // conversion.
            if (!(row > -1.0 && row < height && col > -1.0 && col < width)) continue;
            out[IndexOf(x, y, width)] = arr[IndexOf(static_cast<int>(col), static_cast<int>(row), width)];
        }
    }
    return out;
}

Pixels TextureTools::RotateClockwise(const Pixels& sourceImage, int inputWidth, int inputHeight) {
    // The output is inputHeight wide. In a 3 x 2 image, (0, 0) goes to (1, 0), index 1, and (2, 1)
    // goes to (0, 2), index 4.
    return Moved(sourceImage, inputWidth, inputHeight,
                 [inputHeight](int x, int y) { return IndexOf(inputHeight - 1 - y, x, inputHeight); });
}

Pixels TextureTools::RotateCounterclockwise(const Pixels& sourceImage, int inputWidth, int inputHeight) {
    // Undoes RotateClockwise when given that result with its swapped sizes. In a 3 x 2 image, (0,
    // 0) goes to (0, 2), index 4.
    return Moved(sourceImage, inputWidth, inputHeight, [inputWidth, inputHeight](int x, int y) {
        return IndexOf(y, inputWidth - 1 - x, inputHeight);
    });
}

Pixels TextureTools::Rotate180(const Pixels& sourceImage, int inputWidth, int inputHeight) {
    // Same as reversing the whole array: index i goes to size - 1 - i.
    return Moved(sourceImage, inputWidth, inputHeight, [inputWidth, inputHeight](int x, int y) {
        return IndexOf(inputWidth - 1 - x, inputHeight - 1 - y, inputWidth);
    });
}

// The sizes are there to fit RotateFunction and are not checked against the pixel count, unlike in
// the turning functions.
Pixels TextureTools::DoNotRotate(const Pixels& sourceImage, int, int) {
    return sourceImage;
}

TextureTools::RotateFunction TextureTools::GetRotateFunctionForAngle(int angle) {
    // The wider type keeps the addition from overflowing for angles near the int limit. An angle
    // of -90 becomes 270, and 450 becomes 90. After 90 or 270 the caller has to swap its width and
    // height.
    switch ((static_cast<long long>(angle) + 360) % 360) {
        case 90:
            return &RotateClockwise;
        case 180:
            return &Rotate180;
        case 270:
            return &RotateCounterclockwise;
        default:
            return &DoNotRotate;
    }
}

void TextureTools::FlipHorizontally(Pixels& sourceImage, int width) {
    // An empty image is accepted with any width; otherwise a zero width would divide by zero
    // below.
    if (width <= 0) {
        if (sourceImage.empty()) return;
        throw std::invalid_argument("Image width must be positive");
    }
    // The division drops an incomplete row: 7 pixels at width 3 make 2 rows, and pixel 6 is not
    // moved.
    const std::size_t rows = sourceImage.size() / static_cast<std::size_t>(width);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto row =
            sourceImage.begin() + static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(width));
        std::reverse(row, row + width);
    }
}

}  // namespace scanner
