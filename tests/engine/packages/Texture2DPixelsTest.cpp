// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/packages/Asset.h"

namespace engine::packages {
namespace {

using Format = Texture2D::Format;

// Covers reading, writing, encoding and resizing the pixels of a Texture2D, both made in code and
// decoded from PNG. Pixel coordinates and GetPixels32 start at the bottom-left, while rgbaTopDown
// starts with the top row, so a mix-up of the two shows as a vertical flip. Writes that do not fit
// are refused whole, and pixelsVersion tells whether the pixels may have changed since it was last
// read. The textures are local to their tests, but version numbers are distinct between textures.
TEST(Texture2DPixels, MadeInCodeStartsEmptyAndCountsRowsFromTheBottom) {
    Texture2D rgba("a", 3, 2);
    Texture2D rgb("b", 3, 2, Format::RGB24);
    EXPECT_EQ(rgba.GetPixel(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(rgb.GetPixel(1, 1), (Color32{0, 0, 0, 255}));

    rgba.SetPixel(0, 0, {10, 20, 30, 40});
    EXPECT_EQ(rgba.GetPixels32().front(), (Color32{10, 20, 30, 40}));
    // Top-down bytes for drawing: the bottom-left pixel is the first of the last row.
    const auto topDown = rgba.rgbaTopDown();
    // Row 1, column 0 of a texture 3 wide, at 4 bytes per pixel, gives byte 12: the red of the
    // bottom-left pixel.
    EXPECT_EQ(topDown[(1 * 3 + 0) * 4], 10);
    // Reads outside clamp to the edge; writes outside change nothing.
    EXPECT_EQ(rgba.GetPixel(-5, -5), (Color32{10, 20, 30, 40}));
    // x = 3 is one past the last column. If writes were clamped as reads are, this would land on
    // (2, 0), which the next check would show.
    rgba.SetPixel(3, 0, {1, 1, 1, 1});
    EXPECT_EQ(rgba.GetPixel(2, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture2DPixels, Rgb24StaysOpaque) {
    Texture2D rgb("b", 2, 1, Format::RGB24);
    // The alpha of 0 is dropped: RGB24 stores none and reads back as 255.
    rgb.SetPixel(0, 0, {5, 6, 7, 0});
    EXPECT_EQ(rgb.GetPixel(0, 0), (Color32{5, 6, 7, 255}));
    EXPECT_TRUE(rgb.SetPixels32({{1, 2, 3, 4}, {9, 9, 9, 9}}));
    EXPECT_EQ(rgb.GetPixel(1, 0), (Color32{9, 9, 9, 255}));
}

TEST(Texture2DPixels, SetPixelsRefusesAWrongCount) {
    Texture2D t("t", 2, 2);
    t.SetPixel(1, 1, {1, 2, 3, 4});
    // One colour for four pixels. Nothing may be written, not even the part that would fit.
    EXPECT_FALSE(t.SetPixels32({{9, 9, 9, 9}}));
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
}

TEST(Texture2DPixels, PngRoundTripKeepsPixelsAndAlphaAsTheFormatSays) {
    for (const Format format : {Format::RGBA32, Format::RGB24}) {
        Texture2D t("t", 4, 3, format);
        // The two marked pixels are opposite corners, bottom-left and top-right, so a flip in
        // either direction on the way through PNG would be noticed.
        t.SetPixel(0, 0, {255, 0, 0, 128});
        t.SetPixel(3, 2, {0, 0, 255, 255});
        Texture2D back("back", t.EncodeToPNG());
        ASSERT_EQ(back.width(), 4);
        ASSERT_EQ(back.height(), 3);
        EXPECT_EQ(back.GetPixel(0, 0),
                  (Color32{255, 0, 0, format == Format::RGB24 ? std::uint8_t(255) : std::uint8_t(128)}));
        EXPECT_EQ(back.GetPixel(3, 2), (Color32{0, 0, 255, 255}));
    }
}

TEST(Texture2DPixels, ResizeScalesAndRefusesEmptySizes) {
    Texture2D t("t", 4, 4, Format::RGB24);
    // One uniform colour, so interpolation cannot change a value whatever filter is used, and
    // exact comparison holds.
    std::vector<Color32> white(16, Color32{255, 255, 255, 255});
    ASSERT_TRUE(t.SetPixels32(white));
    EXPECT_TRUE(t.Resize(2, 2));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(t.Resize(8, 6));
    EXPECT_EQ(t.height(), 6);
    EXPECT_EQ(t.GetPixel(7, 5), (Color32{255, 255, 255, 255}));
    EXPECT_FALSE(t.Resize(0, 3));
    // A refused resize leaves the earlier 8 x 6 size in place.
    EXPECT_EQ(t.width(), 8);
}

TEST(Texture2DPixels, ChangedPixelsSurviveRelease) {
    Texture2D t("t", 1, 1);
    t.SetPixel(0, 0, {1, 2, 3, 4});
    // Pixels set in code must outlive Release, as there are no encoded bytes they could be decoded
    // from again.
    t.Release();
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{1, 2, 3, 4}));
}

TEST(Texture2DPixels, VersionChangesWithThePixelsOnly) {
    Texture2D a("a", 2, 2), b("b", 2, 2);
    EXPECT_NE(a.pixelsVersion(), b.pixelsVersion()) << "two textures never share a version";
    std::uint64_t last = a.pixelsVersion();
    a.GetPixels32();
    a.rgbaTopDown();
    a.EncodeToPNG();
    EXPECT_EQ(a.pixelsVersion(), last) << "reading changes nothing";
    EXPECT_FALSE(a.SetPixels32({{1, 1, 1, 1}}));
    EXPECT_EQ(a.pixelsVersion(), last) << "a refused write changes nothing";

    // The order matters because all three act on the same texture: SetPixels32 passes 4 colours,
    // which fit the 2 x 2 size but would be refused after the resize to 3 x 3, leaving the version
    // as it was.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"SetPixel",
         [&] {
             a.SetPixel(0, 0, {1, 2, 3, 4});
         }},
        {"SetPixels32",
         [&] {
             a.SetPixels32(std::vector<Color32>(4, {5, 5, 5, 5}));
         }},
        {"Resize", [&] { a.Resize(3, 3); }},
    };
    for (const auto& [name, write] : writes) {
        write();
        EXPECT_NE(a.pixelsVersion(), last) << name;
        // Moves the baseline on, so that each write is compared with the state just before it and
        // not with the first one.
        last = a.pixelsVersion();
    }
    Texture2D decoded("d", a.EncodeToPNG());
    last = decoded.pixelsVersion();
    decoded.Release();
    EXPECT_NE(decoded.pixelsVersion(), last) << "released pixels are gone";
}

}  // namespace
}  // namespace engine::packages
