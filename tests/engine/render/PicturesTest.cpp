// SPDX-License-Identifier: MIT
#include "engine/render/GraphicPainter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

// Draws small generated sprites and textures through the UI renderer and checks single pixels of
// the finished screen. Most tests build boxes under the fixture's root canvas, call Draw(), which
// steps the runtime before it renders, and read the result with PixelAt(). Generated pictures
// count y from the top, while screen points and rectangles count it from the bottom. A changed
// widget shows only in a picture drawn after the change, so tests that alter one draw again. The
// slicing and aspect arithmetic is also checked directly, without a scene.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Red and green on the top row, blue and white below.
RgbaImage Quadrants() {
    RgbaImage pixels(2, 2);
    pixels.Set(0, 0, kRed);
    pixels.Set(1, 0, kGreen);
    pixels.Set(0, 1, kBlue);
    pixels.Set(1, 1, kWhite);
    return pixels;
}

class PicturesTest : public RenderTest {
  protected:
    // White as the tint lets the sprite's own colours through unchanged, so exact comparisons
    // hold. A test that wants a tint, a border or another type sets it on the returned image.
    Image& SpriteBox(const std::string& name, Rect r, const RgbaImage& pixels) {
        Image& image = Box(name, r, Color::white());
        image.SetSprite(std::make_shared<packages::Sprite>(name, TextureOf(pixels)));
        return image;
    }
};

TEST_F(PicturesTest, SpriteStretchesOverItsRectangle) {
    // Each source pixel becomes 20 wide, with centres at 10 and 30. The probes at 5 and 35 lie
    // outside those centres, where smoothing between neighbours cannot mix two colours.
    SpriteBox("Quad", {0, 0, 40, 40}, Quadrants());
    const RgbaImage image = Draw();
    // The picture's top row lies at the top of the rectangle.
    EXPECT_EQ(PixelAt(image, 5, 35), kRed);
    EXPECT_EQ(PixelAt(image, 35, 35), kGreen);
    EXPECT_EQ(PixelAt(image, 5, 5), kBlue);
    EXPECT_EQ(PixelAt(image, 35, 5), kWhite);
}

TEST_F(PicturesTest, ColourTintsTheSprite) {
    // A frame of width 0 gives a plain white picture, so the result is the tint itself. Half of
    // 255 is 127.5, hence the tolerance of 1 on green.
    SpriteBox("Tinted", {0, 0, 20, 20}, Framed(4, 4, 0, kWhite, kWhite)).SetColor(Color(1, 0.5f, 0));
    const Rgba p = PixelAt(Draw(), 10, 10);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 0);
}

TEST_F(PicturesTest, SlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
    // The box covers x 10 to 109 and y 10 to 69. With 4-pixel borders the red frame takes x 10 to
    // 13 and 106 to 109, and y 10 to 13 and 66 to 69.
    Image& image = SpriteBox("Panel", {10, 10, 100, 60}, Framed(12, 12, 4, kBlue, kRed));
    image.SetType(Image::Type::Sliced);
    image.SetSpriteBorder({4, 4, 4, 4});
    const RgbaImage shot = Draw();
    for (auto [x, y] : {std::pair{11, 40}, {108, 40}, {60, 11}, {60, 68}, {11, 11}, {108, 68}})
        EXPECT_EQ(PixelAt(shot, x, y), kRed) << x << "," << y;
    // Just inside the frame on each side, so a border that grew with the box would turn these red.
    for (auto [x, y] : {std::pair{15, 40}, {104, 40}, {60, 15}, {60, 64}, {60, 40}})
        EXPECT_EQ(PixelAt(shot, x, y), kBlue) << x << "," << y;

    // Stretched whole, the frame would be 100 / 12 * 4 = 33 pixels wide.
    image.SetType(Image::Type::Simple);
    // Pixel 30 is 20 pixels into the box: past the sliced border of 4, but still inside the
    // stretched one.
    EXPECT_EQ(PixelAt(Draw(), 30, 40), kRed);
}

TEST_F(PicturesTest, SlicedSpriteNarrowerThanItsBordersShrinksThem) {
    // Borders of 4 + 4 do not fit in a width of 4, so each shrinks to 2 and no middle is left.
    // Both columns probed inside the box are therefore red.
    Image& image = SpriteBox("Thin", {0, 0, 4, 40}, Framed(12, 12, 4, kBlue, kRed));
    image.SetType(Image::Type::Sliced);
    image.SetSpriteBorder({4, 4, 4, 4});
    const RgbaImage shot = Draw();
    EXPECT_EQ(PixelAt(shot, 1, 20), kRed);
    EXPECT_EQ(PixelAt(shot, 3, 20), kRed);
    // One pixel beyond the box, where borders kept at full size would spill over.
    EXPECT_EQ(PixelAt(shot, 5, 20), kBlack);
}

TEST(SliceAlongTest, BordersShrinkInProportionOnlyWhenTheyDoNotFit) {
    // One axis of a sliced picture: its length, the borders at its two ends and the length to
    // fill. The expected value holds the four cut positions in the picture and the four they map
    // to.
    struct Case {
        float source, low, high, target;
        SliceAxis expected;
    };
    // Borders 6 and 2 into a length of 4 are scaled by 4 / 8 to 3 and 1, so both inner cuts fall
    // at 3. In the last case the low border is cut to the 12 pixels there are and nothing remains
    // for the high one; 12 fits in 30, so it is not scaled.
    const Case cases[] = {
        {12, 4, 4, 100, {{0, 4, 8, 12}, {0, 4, 96, 100}}},   {12, 4, 4, 4, {{0, 4, 8, 12}, {0, 2, 2, 4}}},
        {12, 6, 2, 4, {{0, 6, 10, 12}, {0, 3, 3, 4}}},       {12, 0, 0, 30, {{0, 0, 12, 12}, {0, 0, 30, 30}}},
        {12, 20, 5, 30, {{0, 12, 12, 12}, {0, 12, 30, 30}}},  // borders larger than the picture
    };
    for (const Case& c : cases) {
        const SliceAxis a = SliceAlong(c.source, c.low, c.high, c.target);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(a.source[i], c.expected.source[i]) << c.low << " " << i;
            EXPECT_FLOAT_EQ(a.target[i], c.expected.target[i]) << c.low << " " << i;
        }
    }
}

TEST_F(PicturesTest, PreservedAspectCentresThePicture) {
    // A 4 x 2 picture in a 100 x 100 box is drawn 100 x 50, from y 25 to 75, which leaves the
    // probes at 10 and 90 on the background.
    SpriteBox("Wide", {0, 0, 100, 100}, Framed(4, 2, 0, kRed, kRed)).SetPreserveAspect(true);
    const RgbaImage shot = Draw();
    EXPECT_EQ(PixelAt(shot, 50, 50), kRed);
    EXPECT_EQ(PixelAt(shot, 50, 10), kBlack);
    EXPECT_EQ(PixelAt(shot, 50, 90), kBlack);
    EXPECT_EQ(FitPreservingAspect({4, 2}, {100, 100}), Rect(0, 25, 100, 50));
    // A picture without width has no aspect to keep, so the whole rectangle is used.
    EXPECT_EQ(FitPreservingAspect({0, 2}, {100, 100}), Rect(0, 0, 100, 100));
}

TEST_F(PicturesTest, FilledImageShowsItsShareFromTheLeft) {
    Image& bar = Box("Bar", {0, 0, 100, 10}, Color(1, 0, 0));
    bar.SetType(Image::Type::Filled);
    struct Case {
        float amount;
        // The rightmost filled column. A quarter of 100 fills columns 0 to 24, and the column
        // after it must be background, which for -1 is column 0.
        int lastRed;  // -1: none
    };
    for (const Case c : {Case{0.25f, 24}, Case{1, 99}, Case{0, -1}}) {
        bar.SetFillAmount(c.amount);
        const RgbaImage shot = Draw();
        // With nothing filled there is no red column to probe.
        if (c.lastRed >= 0) {
            EXPECT_EQ(PixelAt(shot, c.lastRed, 5), kRed) << c.amount;
        }
        EXPECT_EQ(PixelAt(shot, c.lastRed + 1, 5), kBlack) << c.amount;
    }
}

TEST_F(PicturesTest, TiledSpriteRepeatsAtItsPixelSize) {
    // A 2 x 1 tile in a 10 x 4 box repeats five times across, so even columns are red and odd ones
    // blue.
    RgbaImage pixels(2, 1);
    pixels.Set(0, 0, kRed);
    pixels.Set(1, 0, kBlue);
    SpriteBox("Tiles", {0, 0, 10, 4}, pixels).SetType(Image::Type::Tiled);
    const RgbaImage shot = Draw();
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelAt(shot, x, 1), x % 2 ? kBlue : kRed) << x;
}

TEST_F(PicturesTest, UndecodableSpriteDrawsNothing) {
    // The box is red so that falling back to a plain coloured rectangle would be noticed.
    Image& image = Box("Broken", {0, 0, 20, 20}, Color(1, 0, 0));
    image.SetSprite(std::make_shared<packages::Sprite>(
        "broken", std::make_shared<packages::Texture2D>("broken", "not a picture")));
    EXPECT_EQ(PixelAt(Draw(), 10, 10), kBlack);
}

TEST_F(PicturesTest, RawImageShowsThePartItsUvRectPicks) {
    auto& raw = Rectangle("Raw", nullptr, {0, 0, 40, 40}).gameObject().AddComponent<RawImage>();
    raw.SetTexture(TextureOf(Quadrants()));
    EXPECT_EQ(PixelAt(Draw(), 35, 35), kGreen);
    // Fractions from the bottom-left: the upper right quarter is green.
    raw.SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});
    const RgbaImage shot = Draw();
    EXPECT_EQ(PixelAt(shot, 5, 5), kGreen);
    EXPECT_EQ(PixelAt(shot, 35, 35), kGreen);
    // The picture's second row is its lower one, so the lower left quarter is blue.
    raw.SetUvRect({0, 0, 0.5f, 0.5f});
    EXPECT_EQ(PixelAt(Draw(), 20, 20), kBlue);
}

TEST_F(PicturesTest, RawImageMaterialTintsAndLaysASheenBand) {
    // Mid grey leaves room to show both darkening and brightening.
    RgbaImage grey(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) grey.Set(x, y, {100, 100, 100, 255});
    auto& raw = Rectangle("Raw", nullptr, {0, 0, 40, 40}).gameObject().AddComponent<RawImage>();
    raw.SetTexture(TextureOf(grey));
    EXPECT_EQ(PixelAt(Draw(), 20, 20), (Rgba{100, 100, 100, 255}));

    auto tint = std::make_shared<Material>();
    tint->name = "red";
    tint->tint = Color(1, 0, 0, 0.5f);
    raw.SetMaterial(tint);
    const Rgba tinted = PixelAt(Draw(), 20, 20);
    // The tint is blended over the picture by its alpha, not multiplied: red is 100 / 2 + 255 / 2
    // = 177.5 and green 100 / 2 = 50.
    EXPECT_NEAR(tinted.r, 178, 2);
    EXPECT_NEAR(tinted.g, 50, 2);

    auto sheen = std::make_shared<Material>();
    sheen->sheen = 1;
    sheen->sheenPosition = 0.5f;
    raw.SetMaterial(sheen);
    const RgbaImage shot = Draw();
    EXPECT_GT(PixelAt(shot, 20, 20).r, 230) << "the band's bright line crosses the centre";
    EXPECT_EQ(PixelAt(shot, 2, 38), (Rgba{100, 100, 100, 255}))
        << "the top-left corner lies outside the band";

    // Taking the material off must bring the exact grey back, with nothing left of tint or sheen.
    raw.SetMaterial(nullptr);
    EXPECT_EQ(PixelAt(Draw(), 20, 20), (Rgba{100, 100, 100, 255}));
}

TEST_F(PicturesTest, RectMaskClipsEverythingBelowIt) {
    // On screen the viewport covers 20 to 59 both ways, Content x 10 to 109 and y 10 to 29, and
    // Deeper y 40 to 49, since each child is placed from its parent's corner.
    Image& viewport = Box("Viewport", {20, 20, 40, 40}, Color(0, 0, 1));
    viewport.gameObject().AddComponent<RectMask2D>();
    Image& content = Box("Content", {-10, -10, 100, 20}, Color(1, 0, 0), &viewport.gameObject());
    Box("Deeper", {0, 30, 100, 10}, Color(0, 1, 0), &content.gameObject());
    Box("Outside", {100, 0, 20, 20}, Color(1, 1, 1));
    const RgbaImage shot = Draw();
    EXPECT_EQ(PixelAt(shot, 25, 25), kRed);
    EXPECT_EQ(PixelAt(shot, 15, 15), kBlack) << "content left of the mask";
    EXPECT_EQ(PixelAt(shot, 70, 25), kBlack) << "content right of the mask";
    // A grandchild is drawn inside the mask too, and above it the viewport's own blue shows.
    EXPECT_EQ(PixelAt(shot, 40, 45), kGreen);
    EXPECT_EQ(PixelAt(shot, 40, 58), kBlue);
    EXPECT_EQ(PixelAt(shot, 110, 10), kWhite) << "a sibling after the mask is not clipped";

    // A disabled mask no longer clips, so Content reaches column 70 again.
    viewport.gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(PixelAt(Draw(), 70, 25), kRed);
}

TEST_F(PicturesTest, NestedMasksClipToTheirOverlap) {
    // Outer covers 0 to 59 and Inner 30 to 89, so Fill may show only from 30 to 59. The point (70,
    // 70) lies in Inner but outside Outer, which catches an inner mask that replaces the outer
    // one.
    Image& outer = Box("Outer", {0, 0, 60, 60}, Color(0, 0, 1));
    outer.gameObject().AddComponent<RectMask2D>();
    Image& inner = Box("Inner", {30, 30, 60, 60}, Color(0, 1, 0), &outer.gameObject());
    inner.gameObject().AddComponent<RectMask2D>();
    Box("Fill", {-100, -100, 300, 300}, Color(1, 0, 0), &inner.gameObject());
    const RgbaImage shot = Draw();
    EXPECT_EQ(PixelAt(shot, 45, 45), kRed);
    EXPECT_EQ(PixelAt(shot, 10, 10), kBlue);
    EXPECT_EQ(PixelAt(shot, 70, 70), kBlack);
}

}  // namespace
}  // namespace engine::render::test
