// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/RgbaImage.h"
#include "tests/support/TempFolder.h"

namespace engine::render::test {
namespace {

// Encodes a small picture with opaque, half transparent and clear pixels as PNG, in memory and
// through files, and checks what comes back. Refused input must give a reason, not just a failure.
// The tests also cover Compare, which the file test relies on to judge its result.
RgbaImage Sample() {
    RgbaImage image(3, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 255, 0, 128});
    image.Set(2, 0, {0, 0, 0, 0});  // premultiplied storage keeps no colour under zero alpha
    image.Set(0, 1, {10, 20, 30, 255});
    image.Set(1, 1, {200, 100, 50, 255});
    image.Set(2, 1, {255, 255, 255, 255});
    return image;
}

TEST(PngTest, EncodeThenDecodeKeepsOpaquePixelsAndAlpha) {
    const auto back = DecodePng(EncodePng(Sample()));
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->width, 3);
    ASSERT_EQ(back->height, 2);
    EXPECT_EQ(back->At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(back->At(1, 1), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(back->At(2, 0).a, 0);
    const Rgba half = back->At(1, 0);
    EXPECT_EQ(half.a, 128);
    // Multiplying a colour by half alpha and dividing it out again can round, so green may come
    // back slightly off.
    EXPECT_NEAR(half.g, 255, 2);
}

TEST(PngTest, WrittenFileReadsBackAndLeavesNoTemporaryFile) {
    engine::testing::TempFolder temp;
    const auto folder = temp.path();
    const auto path = folder / "sub" / "shot.png";
    // The folder "sub" does not exist yet, so the write has to create it.
    ASSERT_TRUE(WritePng(path, Sample())) << "parent folders are made";
    const auto back = ReadPng(path);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(Compare(*back, Sample(), 2).differingShare, 0);
    // Counts every entry beside the picture, so a leftover temporary file would make it two.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "sub")) ++files;
    EXPECT_EQ(files, 1);
}

TEST(PngTest, DamagedOrForeignBytesAreRefusedWithAReason) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    // Half of a real picture still starts with the PNG signature, so it gets past the format check
    // and fails in decoding.
    const std::string png = EncodePng(Sample());
    for (const Case& c : {Case{"", "not a PNG picture"}, Case{"GIF89a......", "not a PNG picture"},
                          Case{png.substr(0, png.size() / 2), "damaged PNG picture: "}}) {
        const auto decoded = DecodePng(c.bytes);
        EXPECT_FALSE(decoded);
        // Only the start is compared, because details of the damage may follow the prefix.
        EXPECT_EQ(decoded.error().substr(0, c.error.size()), c.error);
    }
}

TEST(PngTest, EmptyPictureIsNotWritten) {
    const auto path = std::filesystem::temp_directory_path() / "render-empty.png";
    const auto status = WritePng(path, RgbaImage());
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error(), "cannot encode an empty picture as PNG for " + path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngTest, CompareCountsPixelsBeyondTheTolerance) {
    RgbaImage a = Sample(), b = Sample();
    // Off by 5, which equals the tolerance and does not count. The next change is off by 55 and
    // does, giving one pixel in six.
    b.Set(0, 0, {250, 0, 0, 255});
    b.Set(2, 1, {200, 255, 255, 255});
    const ImageDifference d = Compare(a, b, 5);
    EXPECT_EQ(d.maxChannelDelta, 55);
    EXPECT_DOUBLE_EQ(d.differingShare, 1.0 / 6);
    EXPECT_TRUE(Compare(a, RgbaImage(2, 2), 5).sizeDiffers);
}

}  // namespace
}  // namespace engine::render::test
