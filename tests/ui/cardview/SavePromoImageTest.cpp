// SPDX-License-Identifier: MIT
#include "ui/cardview/SavePromoImage.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace {

using engine::packages::Color32;
using engine::packages::Texture2D;
using Anchor = SavePromoImage::WmAnchor;

// A logo is composed onto a picture and the result is checked pixel by pixel. Each test makes a
// composer, sets its logo, anchor and offsets as needed, and then hands over the art; that last
// call composes at once and leaves the result in finalImage, so the settings must come first. The
// art has one flat colour and the logo encodes its own coordinates, which makes a shifted or
// wrongly cut logo visible.
constexpr Color32 kArt{200, 10, 10, 255};

std::shared_ptr<Texture2D> Art(int w, int h) {
    // The art has no alpha channel, and the composed image is expected to keep this format.
    auto art = std::make_shared<Texture2D>("art", w, h, Texture2D::Format::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) art->SetPixel(x, y, kArt);
    return art;
}

// Opaque; each pixel tells where in the logo it lies: green = column, blue = row.
std::shared_ptr<Texture2D> Logo(int w, int h) {
    auto logo = std::make_shared<Texture2D>("logo", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            logo->SetPixel(x, y, {0, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255});
    return logo;
}

class SavePromoImageTest : public ::testing::Test {
  protected:
    // The shutdown runs in the destructor's body, while the runtime member is still alive.
    ~SavePromoImageTest() override { runtime.Shutdown(); }
    SavePromoImage& Composer() { return engine::GameObject::Create("Promo")->AddComponent<SavePromoImage>(); }
    engine::Runtime runtime;
};

TEST_F(SavePromoImageTest, TheLogoLandsOnItsAnchorCornerShiftedAndCutAtTheArtsEdges) {
    struct Case {
        Anchor anchor;
        int xOffset, yOffset, logoW, logoH;
        // The covered area of the 8x6 art, and the logo pixel drawn at its first corner.
        int x0, x1, y0, y1, firstColumn, firstRow;
    };
    // Ends are exclusive. TopRight puts a 3x2 logo on the 8x6 art at x = 8 - 3 = 5 and y = 6 - 2 =
    // 4, covering 5 to 8 and 4 to 6. With offsets -2 and -1 at BottomLeft the end is computed
    // before the clamp: -2 + 3 = 1 and -1 + 2 = 1, so a single pixel remains.
    const Case cases[] = {
        {Anchor::BottomLeft, 0, 0, 3, 2, 0, 3, 0, 2, 0, 0},
        {Anchor::TopRight, 0, 0, 3, 2, 5, 8, 4, 6, 0, 0},
        {Anchor::BottomRight, 0, 0, 3, 2, 5, 8, 0, 2, 0, 0},
        {Anchor::TopLeft, 1, -1, 3, 2, 1, 4, 3, 5, 0, 0},
        // A start below 0 is clamped to 0 and the logo is drawn from its first column and row there.
        {Anchor::BottomLeft, -2, -1, 3, 2, 0, 1, 0, 1, 0, 0},
        // A logo larger than the art at a right or top anchor starts below 0 as well.
        {Anchor::TopRight, 0, 0, 10, 7, 0, 8, 0, 6, 0, 0},
        // Past the far edge the logo is cut.
        {Anchor::BottomRight, 2, 5, 3, 2, 7, 8, 5, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SavePromoImage& composer = Composer();
        composer.wmAnchor = c.anchor;
        composer.xOffset = c.xOffset;
        composer.yOffset = c.yOffset;
        composer.waterMark = Logo(c.logoW, c.logoH);
        composer.SetBackgroundImage(Art(8, 6));
        ASSERT_TRUE(composer.finalImage);
        const Texture2D& out = *composer.finalImage;
        EXPECT_EQ(out.format(), Texture2D::Format::RGB24);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool covered = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                // Inside the covered area the expected colour is the logo coordinate itself,
                // counted from the area's first corner; the art shows everywhere else.
                const Color32 expected = covered
                                             ? Color32{0, static_cast<std::uint8_t>(x - c.x0 + c.firstColumn),
                                                       static_cast<std::uint8_t>(y - c.y0 + c.firstRow), 255}
                                             : kArt;
                EXPECT_EQ(out.GetPixel(x, y), expected)
                    << "anchor " << static_cast<int>(c.anchor) << " offsets " << c.xOffset << "," << c.yOffset
                    << " at " << x << "," << y;
            }
        // The next case gets a fresh composer, so no image composed earlier can be reused and hide
        // a mistake.
        engine::Destroy(&composer.gameObject());
    }
}

TEST_F(SavePromoImageTest, TransparentLogoPixelsLeaveTheArtAndHalfOpaqueOnesBlend) {
    SavePromoImage& composer = Composer();
    composer.wmAnchor = Anchor::BottomLeft;
    auto logo = std::make_shared<Texture2D>("logo", 2, 1);
    logo->SetPixel(0, 0, {0, 0, 0, 0});
    // Alpha 128 is about 0.502, so red becomes 200 * 0.498, about 100, and green 10 * 0.498 + 210
    // * 0.502, about 110. The tolerance of 1 leaves room for rounding.
    logo->SetPixel(1, 0, {0, 210, 0, 128});
    composer.waterMark = logo;
    composer.SetBackgroundImage(Art(4, 4));
    EXPECT_EQ(composer.finalImage->GetPixel(0, 0), kArt);
    const Color32 mixed = composer.finalImage->GetPixel(1, 0);
    EXPECT_NEAR(mixed.r, 100, 1);
    EXPECT_NEAR(mixed.g, 110, 1);
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(SavePromoImageTest, TheComposedImageIsReusedForTheSameSizeAndClearedWhenDisabled) {
    SavePromoImage& composer = Composer();
    composer.SetBackgroundImage(Art(4, 4));
    // Holding this pointer keeps the first image alive, so the equality below can only mean that
    // the same object was filled again, not that a new one landed at the same address.
    const auto first = composer.finalImage;
    composer.SetBackgroundImage(Art(4, 4));
    EXPECT_EQ(composer.finalImage, first);
    composer.SetBackgroundImage(Art(6, 2));
    EXPECT_EQ(composer.finalImage->width(), 6) << "an art of another size gets an image of its size";
    // Deactivating the object drops the composer's reference to the image.
    composer.gameObject().SetActive(false);
    EXPECT_FALSE(composer.finalImage);
}

}  // namespace
