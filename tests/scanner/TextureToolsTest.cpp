// SPDX-License-Identifier: MIT
#include "scanner/TextureTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "scanner/TFClassify/TextureTools.h"

namespace {

using engine::Rect;
using engine::packages::Color32;
using engine::packages::Texture2D;
using scanner::TextureTools;
using Pixels = TextureTools::Pixels;
using RectOptions = TextureTools::RectOptions;
using FilterMode = TextureTools::FilterMode;

// Checks rotation, mirroring, cropping and scaling of pixel arrays and textures against results
// worked out by hand. Test pixels carry their own index or coordinates as colour, so an expected
// image can be written as a list of source indices, and a pixel in the wrong place shows where it
// came from. Arrays run row by row, with row 0 at the bottom of a texture. Refused input is
// checked by its exact message, which a helper takes from the exception.
constexpr Color32 kClear{0, 0, 0, 0};

// Pixel i of a test image: its index in red, opaque.
Color32 P(int i) {
    // Red is one byte, so indices above 255 would wrap round to earlier ones. The largest image
    // here has 36 pixels.
    return {static_cast<std::uint8_t>(i), 0, 0, 255};
}

Pixels Numbered(int count) {
    Pixels out;
    for (int i = 0; i < count; ++i) out.push_back(P(i));
    return out;
}

// Builds the expected image from source indices. A negative index stands for a transparent pixel.
Pixels FromIndices(const std::vector<int>& indices) {
    Pixels out;
    for (int i : indices) out.push_back(i < 0 ? kClear : P(i));
    return out;
}

// A texture whose pixel (x, y) holds x in red and y in green.
std::unique_ptr<Texture2D> Coordinates(int width, int height) {
    // Coordinates go into one byte each, so width and height may be at most 256 for the pixels to
    // stay distinct.
    auto texture = std::make_unique<Texture2D>("coords", width, height);
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    texture->SetPixels32(pixels);
    return texture;
}

// Returns the message of an invalid_argument, or "no error" when the call succeeds. Other
// exception types pass through and fail the test, so the type of the error is checked along with
// its text.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

TEST(TextureToolsRotateTest, ZeroAngleLeavesTheImageAsItIs) {
    // The image is wider than it is high, so a mix-up of width and height would show even at angle
    // zero.
    const Pixels image = Numbered(12);
    EXPECT_EQ(TextureTools::rotateSquare(image, 4, 3, 0), image);
    EXPECT_EQ(TextureTools::RotateImageMatrix(image, 4, 3, 0), image);
}

TEST(TextureToolsRotateTest, SourceCoordinatesAreTruncatedTowardZero) {
    // At 30 degrees output pixel (2, 0) maps to source row -0.37: truncated, that is row 0, not outside.
    const Pixels expected = FromIndices({0, 0, 1, 3, 4, 1, 6, 4, 5});
    EXPECT_EQ(TextureTools::RotateImageMatrix(Numbered(9), 3, 3, 30), expected);
    // acos(-1) is pi, so this is 30 degrees in radians. rotateSquare takes radians here and
    // RotateImageMatrix takes degrees, and both must give the same pixels.
    EXPECT_EQ(scanner::TFClassify::TextureTools::rotateSquare(Numbered(9), 3, 3, std::acos(-1.0) / 6),
              expected);
}

TEST(TextureToolsRotateTest, PixelsMappedOutsideTurnTransparent) {
    // The turn is about (3, 3). For output (0, 0) the source column is -3 * 0.866 - 3 * 0.5 + 3 =
    // -1.098, which truncates to -1 and lies outside.
    const Pixels out = TextureTools::RotateImageMatrix(Numbered(36), 6, 6, 30);
    // (0, 0) maps to source column -1.1, outside; (5, 0) to row -0.6, which truncates into row 0.
    EXPECT_EQ(out[TextureTools::IndexOf(0, 0, 6)], kClear);
    // Here the source is column 3.23 and row -0.598. Truncation toward zero gives (3, 0), while
    // rounding down would give row -1 and a transparent pixel.
    EXPECT_EQ(out[TextureTools::IndexOf(5, 0, 6)], P(TextureTools::IndexOf(3, 0, 6)));
    // An angle that is not a number gives no usable source position, so the whole output is
    // transparent.
    EXPECT_EQ(TextureTools::rotateSquare(Numbered(4), 2, 2, std::nan("")), Pixels(4, kClear));
}

TEST(TextureToolsRotateTest, QuarterAndHalfTurns) {
    // Source 3 wide and 2 high, numbered row by row from the bottom.
    const Pixels source = Numbered(6);
    // Each output row is one source column read from the last row back: column 0 gives 3, 0, then
    // 4, 1, then 5, 2. The result is 2 wide and 3 high.
    EXPECT_EQ(TextureTools::RotateClockwise(source, 3, 2), FromIndices({3, 0, 4, 1, 5, 2}));
    EXPECT_EQ(TextureTools::RotateCounterclockwise(source, 3, 2), FromIndices({2, 5, 1, 4, 0, 3}));
    EXPECT_EQ(TextureTools::Rotate180(source, 3, 2), FromIndices({5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(TextureTools::DoNotRotate(source, 3, 2), source);
    // The first turn swaps the sides, so the turn back has to be called with 2 and 3.
    EXPECT_EQ(TextureTools::RotateCounterclockwise(TextureTools::RotateClockwise(source, 3, 2), 2, 3),
              source);
}

// Function pointers are compared, so no pixels are needed. Angles without an entry of their own,
// such as 45, fall back to DoNotRotate and raise no error. Whole turns are taken off 450, which
// acts as 90, but -450 is not treated as -90 and leaves the image alone.
TEST(TextureToolsRotateTest, RotateFunctionByAngle) {
    const struct {
        int angle;
        TextureTools::RotateFunction function;
    } cases[] = {
        {0, &TextureTools::DoNotRotate},
        {90, &TextureTools::RotateClockwise},
        {180, &TextureTools::Rotate180},
        {270, &TextureTools::RotateCounterclockwise},
        {-90, &TextureTools::RotateCounterclockwise},
        {450, &TextureTools::RotateClockwise},
        {-270, &TextureTools::RotateClockwise},
        {360, &TextureTools::DoNotRotate},
        {45, &TextureTools::DoNotRotate},
        {-450, &TextureTools::DoNotRotate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextureTools::GetRotateFunctionForAngle(c.angle), c.function) << c.angle;
}

TEST(TextureToolsRotateTest, PixelCountMustMatchTheSize) {
    // Five pixels against 3 x 2 = 6: reading the sixth would go past the end of the array.
    const Pixels five = Numbered(5);
    const std::string error = "Pixel count is not width x height";
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::RotateClockwise(five, 3, 2); }), error);
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::RotateCounterclockwise(five, 3, 2); }), error);
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::Rotate180(five, 3, 2); }), error);
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::rotateSquare(five, 3, 2, 1); }), error);
    // -1 x 0 is 0, which equals the count of an empty array, so the product alone would let this
    // through. The negative side has to be refused as well.
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::rotateSquare(Pixels(), -1, 0, 1); }), error);
}

TEST(TextureToolsFlipTest, RowsAreMirroredAndAPartialRowStays) {
    // Seven pixels at width 3 are two full rows and one pixel over. Each full row is reversed in
    // place and pixel 6 stays.
    Pixels image = Numbered(7);
    TextureTools::FlipHorizontally(image, 3);
    EXPECT_EQ(image, FromIndices({2, 1, 0, 5, 4, 3, 6}));
}

TEST(TextureToolsFlipTest, ZeroWidth) {
    Pixels empty;
    // With no pixels there is no row to mirror, so a width of zero is accepted. With pixels
    // present it is an error, raised before any of them moves.
    TextureTools::FlipHorizontally(empty, 0);
    EXPECT_TRUE(empty.empty());
    Pixels image = Numbered(3);
    EXPECT_EQ(ErrorOf([&] { TextureTools::FlipHorizontally(image, 0); }), "Image width must be positive");
    EXPECT_EQ(image, Numbered(3));
}

// Where each option puts the block on an 8 x 6 texture; the output shows the block's bottom-left pixel.
TEST(TextureToolsCropTest, OriginByOption) {
    // On 8 x 6, Center puts a 4 x 2 block at ((8 - 4) / 2, (6 - 2) / 2) = (2, 2). The right
    // options take x = 8 - width and the top ones y = 6 - height; the other coordinate comes from
    // the rectangle. Custom counts back from the top right corner: 8 - 3 - 2 = 3 and 6 - 2 - 1 =
    // 3. With -6 and -5 that would give (11, 9), past the texture, and both become 0.
    const struct {
        RectOptions option;
        Rect rect;
        int xMod, yMod;
        int originX, originY;
    } cases[] = {
        {RectOptions::Center, {0, 0, 4, 2}, 0, 0, 2, 2},
        {RectOptions::Center, {0, 0, 3, 3}, 0, 0, 2, 1},  // 2.5, 1.5 rounded down
        {RectOptions::BottomRight, {0, 1, 3, 2}, 0, 0, 5, 1},
        {RectOptions::TopRight, {0, 0, 3, 2}, 0, 0, 5, 4},
        {RectOptions::BottomLeft, {1, 2, 3, 2}, 0, 0, 1, 2},
        {RectOptions::TopLeft, {1, 0, 3, 2}, 0, 0, 1, 4},
        {RectOptions::Custom, {0, 0, 3, 2}, 2, 1, 3, 3},
        {RectOptions::Custom, {0, 0, 3, 2}, -6, -5, 0, 0},  // moved past the texture: back to the corner
    };
    const auto texture = Coordinates(8, 6);
    for (const auto& c : cases) {
        const int w = static_cast<int>(c.rect.width), h = static_cast<int>(c.rect.height);
        // The output has to be exactly the size of the rectangle; CropWithRect refuses any other
        // size.
        Texture2D out("out", w, h);
        TextureTools::CropWithRect(*texture, c.rect, c.option, c.xMod, c.yMod, out);
        const auto origin = static_cast<int>(c.option);
        // The pixel holds its source coordinates, so this one value shows where the block began.
        EXPECT_EQ(out.GetPixel(0, 0), (Color32{static_cast<std::uint8_t>(c.originX),
                                               static_cast<std::uint8_t>(c.originY), 0, 255}))
            << "option " << origin << " x mod " << c.xMod;
        // The opposite corner shows that the block was copied at full size and without a shift
        // between rows.
        EXPECT_EQ(out.GetPixel(w - 1, h - 1), (Color32{static_cast<std::uint8_t>(c.originX + w - 1),
                                                       static_cast<std::uint8_t>(c.originY + h - 1), 0, 255}))
            << "option " << origin << " x mod " << c.xMod;
    }
}

TEST(TextureToolsCropTest, ErrorsLeaveTheOutputAsItWas) {
    const std::string outside = "Set value crop less than origin texture size";
    // Negative sizes are reported as such before the output size is looked at. The bounds apply
    // both to the rectangle and to the origin worked out from the option: {6, 0, 3, 2} ends at
    // column 9 of 8, and a centred width of 10 starts at (8 - 10) / 2 = -1. Custom with x mod -2
    // starts at 8 - 3 + 2 = 7, which is still on the texture, so it isn't moved to the corner, and
    // it ends at 10.
    const struct {
        RectOptions option;
        Rect rect;
        int xMod, yMod;
        int outWidth, outHeight;
        std::string error;
    } cases[] = {
        {RectOptions::Center, {0, 0, -1, 2}, 0, 0, 1, 2, "Invalid texture size"},
        {RectOptions::Center, {0, 0, 2, -1}, 0, 0, 2, 1, "Invalid texture size"},
        {RectOptions::Center,
         {0, 0, 3, 2},
         0,
         0,
         2,
         3,
         "Output texture is not the correct size defined in crop rect"},
        {RectOptions::BottomLeft, {6, 0, 3, 2}, 0, 0, 3, 2, outside},    // right edge of the rectangle
        {RectOptions::BottomLeft, {0, 5, 3, 2}, 0, 0, 3, 2, outside},    // top edge of the rectangle
        {RectOptions::Center, {-3, 0, 10, 2}, 0, 0, 10, 2, outside},     // origin left of the texture
        {RectOptions::BottomLeft, {0, -1, 3, 2}, 0, 0, 3, 2, outside},   // origin below the texture
        {RectOptions::BottomRight, {-5, 0, 3, 2}, 0, 0, 3, 2, outside},  // origin past rectangle x + width
        {RectOptions::TopLeft, {0, -8, 3, 2}, 0, 0, 3, 2, outside},      // origin past rectangle y + height
        {RectOptions::Custom, {0, 0, 3, 2}, -2, 0, 3, 2, outside},       // moved out past the right edge
        {RectOptions::Custom, {0, 0, 3, 2}, 0, -1, 3, 2, outside},       // moved out past the top edge
    };
    const auto texture = Coordinates(8, 6);
    for (const auto& c : cases) {
        Texture2D out("out", c.outWidth, c.outHeight, Texture2D::Format::RGB24);
        // A copy taken before the call, so that a crop which wrote some pixels and then failed
        // would be noticed.
        const Pixels before = out.GetPixels32();
        EXPECT_EQ(
            ErrorOf([&] { TextureTools::CropWithRect(*texture, c.rect, c.option, c.xMod, c.yMod, out); }),
            c.error)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
        EXPECT_EQ(out.GetPixels32(), before);
    }
}

TEST(TextureToolsCropTest, EmptyRectangleDoesNothing) {
    const auto texture = Coordinates(8, 6);
    // The output matches the empty rectangle, 0 by 2. The rectangle starts at (20, 20), outside
    // the texture, yet no error comes: with nothing to copy, the bounds don't matter.
    Texture2D out("out", 0, 2);
    scanner::TFClassify::TextureTools::CropWithRect(
        *texture, {20, 20, 0, 2}, scanner::TFClassify::TextureTools::RectOptions::Custom, 0, 0, out);
    EXPECT_EQ(out.width(), 0);
}

TEST(TextureToolsScaleTest, PointFilterTakesTheNearestTexelAndStaysUpright) {
    Texture2D src("src", 2, 2);
    src.SetPixels32(Numbered(4));
    const auto up = TextureTools::_gpu_scale(src, 4, 4, FilterMode::Point);
    ASSERT_EQ(up->width(), 4);
    // Output pixel x samples at (x + 0.5) * 2 / 4, that is 0.25, 0.75, 1.25 and 1.75, so each
    // texel is repeated twice in both directions. Rows 0 and 1 still come from source row 0, which
    // shows that the picture isn't turned upside down.
    EXPECT_EQ(up->GetPixels32(), FromIndices({0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}));

    Texture2D big("big", 4, 4);
    big.SetPixels32(Numbered(16));
    Texture2D down("down", 2, 2);
    TextureTools::scaled(big, down, FilterMode::Point);
    // Shrinking samples at (x + 0.5) * 2, so at 1 and 3. Columns 1 and 3 of rows 1 and 3 are the
    // indices 5, 7, 13 and 15.
    EXPECT_EQ(down.GetPixels32(), FromIndices({5, 7, 13, 15}));
}

TEST(TextureToolsScaleTest, BilinearShrinkAveragesAndScaleResizesTheTextureItself) {
    Texture2D tex("tex", 2, 1);
    tex.SetPixels32({{0, 0, 0, 255}, {255, 255, 255, 255}});
    // The single output pixel samples halfway between the two texels, so it is the mean of 0 and
    // 255, or 127.5. The tolerance of 1 allows either rounding.
    TextureTools::scale(tex, 1, 1, FilterMode::Bilinear);
    ASSERT_EQ(tex.width(), 1);
    ASSERT_EQ(tex.height(), 1);
    const Color32 grey = tex.GetPixel(0, 0);
    EXPECT_NEAR(grey.r, 128, 1);
    EXPECT_EQ(grey.a, 255);

    Texture2D small("small", 2, 2);
    small.SetPixels32(Numbered(4));
    TextureTools::scale(small, 3, 1, FilterMode::Point);
    ASSERT_EQ(small.width(), 3);
    // The one output row samples at 0.5 * 2 = 1, which is source row 1. The columns sample at
    // 0.33, 1.0 and 1.67, giving texels 0, 1 and 1 of that row.
    EXPECT_EQ(small.GetPixels32(), FromIndices({2, 3, 3}));  // the upper row's texels
}

TEST(TextureToolsScaleTest, EmptySourceGivesTransparentBlackAndBadSizesAreRefused) {
    // The bytes can't be decoded as a picture, so this texture has nothing to sample. The scale
    // still returns the requested 3 x 2 and fills it with transparent black.
    Texture2D undecodable("broken", std::string("not a picture"));
    const auto out = scanner::TFClassify::TextureTools::_gpu_scale(undecodable, 3, 2, FilterMode::Bilinear);
    EXPECT_EQ(out->width(), 3);
    EXPECT_EQ(out->GetPixels32(), Pixels(6, kClear));

    Texture2D src("src", 2, 2);
    // An empty source is accepted, but an empty target is not: a zero width is refused here, and
    // so is a 0 x 0 output texture below.
    EXPECT_EQ(ErrorOf([&] { (void)TextureTools::_gpu_scale(src, 0, 2, FilterMode::Point); }),
              "Invalid texture size");
    Texture2D none("none", 0, 0);
    EXPECT_EQ(ErrorOf([&] { TextureTools::scaled(src, none, FilterMode::Point); }), "Invalid texture size");
}

TEST(TextureToolsTextureTest, RotateTextureNeedsAnOutputOfTheSameSize) {
    Texture2D origin("origin", 3, 3);
    origin.SetPixels32(Numbered(9));
    Texture2D out("out", 3, 3);
    TextureTools::RotateTexture(origin, out, 30);
    // The same pixels as RotateImageMatrix gives for this image, so RotateTexture takes its angle
    // in degrees too.
    EXPECT_EQ(out.GetPixels32(), FromIndices({0, 0, 1, 3, 4, 1, 6, 4, 5}));

    // The output is not resized to fit; a texture one row short is refused.
    Texture2D wrong("wrong", 3, 2);
    EXPECT_EQ(ErrorOf([&] { TextureTools::RotateTexture(origin, wrong, 30); }),
              "Output texture is not the size of the origin texture");
}

}  // namespace
