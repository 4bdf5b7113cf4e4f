// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

// Builds small UI scenes of boxes, labels and canvases, draws them and checks single pixels or
// counts of inked ones. Box and Label add objects to the fixture's scene, Draw renders it as it
// stands, and PixelAt reads the image with y growing upwards. The scene stays alive between draws,
// so a test can change one property, draw again and blame the difference on that change. Solid
// colours are compared exactly, blended ones through Near. The coordinates rely on a screen of 160
// by 120 pixels.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Compares each channel by itself. The tolerance takes up rounding in blends: half of 255 is
// 127.5, which may come out as 127 or 128.
bool Near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class UiRendererTest : public RenderTest {};

TEST_F(UiRendererTest, ImagesFillTheirRectanglesOverTheBackground) {
    Box("Red", {10, 20, 30, 40}, Color(1, 0, 0));
    const RgbaImage image = Draw();
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    // The far edges are exclusive: a box at 10,20 of size 30 by 40 fills columns 10 to 39 and rows
    // 20 to 59. So 39,59 is its last corner pixel, while column 40 and row 60 are background
    // already.
    EXPECT_EQ(PixelAt(image, 10, 20), kRed);
    EXPECT_EQ(PixelAt(image, 39, 59), kRed);
    EXPECT_EQ(PixelAt(image, 40, 20), kBlack);
    EXPECT_EQ(PixelAt(image, 10, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 9, 19), kBlack);
}

TEST_F(UiRendererTest, LaterSiblingsLieOnTopAndChildrenOverParents) {
    Image& parent = Box("Parent", {0, 0, 80, 80}, Color(1, 0, 0));
    Box("Child", {10, 10, 20, 20}, Color(0, 0, 1), &parent.gameObject());
    Box("Sibling", {20, 20, 20, 20}, Color(0, 1, 0));
    const RgbaImage image = Draw();
    EXPECT_EQ(PixelAt(image, 5, 5), kRed);
    EXPECT_EQ(PixelAt(image, 12, 12), kBlue);
    // This pixel lies in all three boxes. The sibling covers the parent's child too, because a
    // whole subtree is drawn before the next sibling.
    EXPECT_EQ(PixelAt(image, 25, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(UiRendererTest, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
    Box("Hidden", {0, 0, 20, 20}, Color(1, 0, 0)).gameObject().SetActive(false);
    Box("Disabled", {30, 0, 20, 20}, Color(1, 0, 0)).SetEnabled(false);
    Image& parent = Box("Parent", {60, 0, 20, 20}, Color(0, 0, 1));
    Box("UnderHidden", {0, 0, 10, 10}, Color(1, 0, 0), &parent.gameObject());
    // The child stays active and enabled itself; only its parent is switched off, and that must
    // hide both.
    parent.gameObject().SetActive(false);
    const RgbaImage image = Draw();
    EXPECT_EQ(PixelAt(image, 5, 5), kBlack);
    EXPECT_EQ(PixelAt(image, 35, 5), kBlack);
    EXPECT_EQ(PixelAt(image, 62, 2), kBlack);
}

TEST_F(UiRendererTest, CanvasesDrawInSortOrderWhateverTheirCreationOrder) {
    Box("Low", {0, 0, 40, 40}, Color(1, 0, 0));
    RectTransform& overlayRect = CreateUIObject("Overlay");
    overlayRect.gameObject().AddComponent<Canvas>();
    Box("High", {0, 0, 40, 40}, Color(0, 0, 1), &overlayRect.gameObject());

    // Only the sort order changes between the two draws. The fixture's canvas, created first, has
    // to give way at 1 and come out on top at -1, so creation order cannot explain both results.
    overlayRect.gameObject().GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kRed);
    overlayRect.gameObject().GetComponent<Canvas>()->SetSortingOrder(1);
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kBlue);
}

TEST_F(UiRendererTest, NestedCanvasThatOverridesSortingDrawsInItsOwnOrder) {
    RectTransform& nested = Rectangle("Nested", nullptr, {0, 0, 40, 40});
    auto& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    // Front is created before Later, so plain sibling order puts it underneath. Blue can win only
    // once the nested canvas leaves that order.
    Box("Front", {0, 0, 40, 40}, Color(0, 0, 1), &nested.gameObject());
    Box("Later", {0, 0, 40, 40}, Color(1, 0, 0));

    // Without its own order the nested canvas draws in place, under the later sibling.
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kRed);
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(5);
    EXPECT_EQ(PixelAt(Draw(), 5, 5), kBlue);
}

// Each graphic takes the group's opacity on its own, so a child shows through to its parent.
TEST_F(UiRendererTest, CanvasGroupAlphaFadesEveryGraphicOfTheSubtree) {
    Box("Back", {0, 0, 100, 100}, Color(1, 1, 1));
    Image& group = Box("Group", {0, 0, 50, 50}, Color(0, 0, 0));
    group.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Box("Inner", {0, 0, 10, 10}, Color(1, 0, 0), &group.gameObject());
    const RgbaImage image = Draw();
    // Black at half opacity over white gives 255 * 0.5, about 128.
    EXPECT_TRUE(Near(PixelAt(image, 20, 20), {128, 128, 128, 255})) << Describe(PixelAt(image, 20, 20));
    // Two blends in turn: the group's black turns white into 128, then the half opaque red child
    // gives (255 + 128) / 2 = 191 for red and 128 / 2 = 64 for green and blue. Fading the group as
    // one flattened picture would give 255, 128, 128 instead.
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {191, 64, 64, 255})) << Describe(PixelAt(image, 5, 5));
    EXPECT_EQ(PixelAt(image, 70, 70), (Rgba{255, 255, 255, 255}));
}

// The screens under a full-screen overlay are not drawn at all; anything that lets them show through
// (a translucent colour or group, a gap, a turn, a mask, a picture) keeps them drawn.
TEST_F(UiRendererTest, CanvasesUnderAnOpaqueFullScreenFillAreNotDrawn) {
    auto& below = Rectangle("Below", nullptr, {0, 0, 160, 120}).gameObject().AddComponent<RawImage>();
    // The texture serves as a probe. It is converted only when this screen is drawn, and the plain
    // coloured cover needs no conversion, so the count tells whether the screen below was skipped.
    below.SetTexture(TextureOf(Framed(4, 4, 0, kRed, kRed)));
    // One way to alter the cover or its canvas. The change runs after the full-screen green cover
    // is in place, so each case states only how it differs from the plain opaque one.
    struct Case {
        const char* name;
        std::function<void(Image& cover, GameObject& overlay)> change;
        bool hidden;
        int x, y;  // where the screen below shows when it is drawn
    };
    const std::vector<Case> cases = {
        {"opaque, whole screen", [](Image&, GameObject&) {}, true, 80, 60},
        {"larger than the screen",
         [](Image& c, GameObject&) {
             c.rectTransform().SetSizeDelta({400, 300});
         },
         true, 80, 60},
        {"translucent colour", [](Image& c, GameObject&) { c.SetColor(Color(0, 1, 0, 0.5f)); }, false, 80,
         60},
        {"faded group", [](Image&, GameObject& o) { o.AddComponent<CanvasGroup>().SetAlpha(0.9f); }, false,
         80, 60},
        {"a pixel short",
         [](Image& c, GameObject&) {
             // Columns 0 to 158 are covered, which leaves column 159 as the gap where the picture
             // below must show.
             c.rectTransform().SetSizeDelta({159, 120});
         },
         false, 159, 60},
        {"turned",
         [](Image& c, GameObject&) { c.rectTransform().SetLocalRotation(Quaternion::Euler(0, 0, 5)); }, false,
         159, 1},
        {"under a mask",
         [](Image& c, GameObject& o) {
             RectTransform& mask = CreateUIObject("Mask", &o);
             // Anchors and pivot at the origin pin the mask to the lower left corner, so it spans
             // columns 0 to 99. The cover keeps its full size but is clipped there, and column 130
             // shows the screen below.
             mask.SetAnchorMin({0, 0});
             mask.SetAnchorMax({0, 0});
             mask.SetPivot({0, 0});
             mask.SetSizeDelta({100, 120});
             mask.gameObject().AddComponent<RectMask2D>();
             c.rectTransform().SetParent(&mask);
         },
         false, 130, 60},
    };
    for (const Case& c : cases) {
        RectTransform& overlay = CreateUIObject(std::string("Overlay ") + c.name);
        overlay.gameObject().AddComponent<Canvas>().SetSortingOrder(1);
        Image& cover = Box("Cover", {0, 0, 160, 120}, Color(0, 1, 0), &overlay.gameObject());
        c.change(cover, overlay.gameObject());
        // A new renderer starts with an empty texture cache. One kept from case to case would
        // already hold the converted picture and count nothing, even when the screen below is
        // drawn.
        UiRenderer fresh;
        runtime.Step();
        const RgbaImage image = fresh.RenderScreen();
        // Pixels alone could not tell a skipped screen from one painted over, hence the conversion
        // count. The pixel check that follows asks for red above 20, since the group at 0.9 lets
        // through only a tenth of 255, about 25.
        EXPECT_EQ(fresh.textureCache().conversions(), c.hidden ? 0u : 1u) << c.name;
        if (c.hidden)
            EXPECT_EQ(PixelAt(image, c.x, c.y), (Rgba{0, 255, 0, 255})) << c.name;
        else
            EXPECT_GT(PixelAt(image, c.x, c.y).r, 20) << c.name << ": " << Describe(PixelAt(image, c.x, c.y));
        // The objects of earlier cases stay in the scene. Left active, the opaque cover of the
        // first case would go on hiding the screen below in the later ones.
        overlay.gameObject().SetActive(false);
    }
}

// A faded text is drawn through a group narrowed to its glyphs: it still shows whole, half bright.
TEST_F(UiRendererTest, FadedTextShowsAllItsInkAtTheGroupsOpacity) {
    Box("Paper", {0, 0, 160, 120}, Color(1, 1, 1));
    Text& text = Label("Faded", {10, 40, 140, 40}, "Hamburg", 24);
    // Returns the number of pixels darker than the paper and the darkest red value. The limit of
    // 250 is close to white so that the soft edges of glyphs still count once they are faded.
    const auto ink = [](const RgbaImage& image) {
        int pixels = 0, darkest = 255;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int r = image.At(x, y).r;
                pixels += r < 250 ? 1 : 0;
                darkest = std::min(darkest, r);
            }
        return std::pair{pixels, darkest};
    };
    const auto [solidPixels, solidDarkest] = ink(Draw());
    text.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    const auto [fadedPixels, fadedDarkest] = ink(Draw());
    EXPECT_EQ(solidDarkest, 0);
    EXPECT_NEAR(fadedDarkest, 128, 2);
    // The counts may differ by a twentieth, because the palest edge pixels drop out when faded: a
    // value of 248 becomes about 251 and passes the limit of 250.
    EXPECT_NEAR(fadedPixels, solidPixels, solidPixels / 20) << "no glyph cut off by the narrowed group";
}

TEST_F(UiRendererTest, ColourAlphaBlendsOverWhatLiesBelow) {
    Box("Back", {0, 0, 100, 100}, Color(0, 0, 1));
    Box("Veil", {0, 0, 50, 50}, Color(1, 0, 0, 0.25f));
    // A quarter of red is 255 * 0.25, about 64, and the three quarters of blue left are about 191.
    EXPECT_TRUE(Near(PixelAt(Draw(), 10, 10), {64, 0, 191, 255}));
}

TEST_F(UiRendererTest, ScaledAndRotatedRectanglesFollowTheirTransform) {
    Image& box = Box("Scaled", {0, 0, 20, 10}, Color(1, 0, 0));
    box.rectTransform().SetLocalScale({2, 2, 1});
    // 35,15 lies outside the plain 20 by 10 box but inside the doubled one of 40 by 20.
    EXPECT_EQ(PixelAt(Draw(), 35, 15), kRed);

    box.rectTransform().SetLocalScale({1, 1, 1});
    // With the pivot in the middle, the anchored position is the centre of the box and the turn
    // keeps it in place. Turned, the box spans about 75 to 85 across and 50 to 70 up; unturned it
    // would miss 80,68 and cover 88,60.
    box.rectTransform().SetPivot({0.5f, 0.5f});
    box.rectTransform().SetAnchoredPosition({80, 60});
    box.rectTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const RgbaImage image = Draw();
    EXPECT_EQ(PixelAt(image, 80, 68), kRed);  // 20 wide, turned upright
    EXPECT_EQ(PixelAt(image, 88, 60), kBlack);
}

TEST_F(UiRendererTest, ScaledCanvasDrawsInCanvasUnits) {
    canvas->SetScaleFactor(2);
    Box("Unit", {10, 10, 10, 10}, Color(1, 0, 0));
    const RgbaImage image = Draw();
    // Ten units at scale 2 are twenty pixels, so the box runs from pixel 20 to pixel 39 both ways.
    EXPECT_EQ(PixelAt(image, 20, 20), kRed);
    EXPECT_EQ(PixelAt(image, 39, 39), kRed);
    EXPECT_EQ(PixelAt(image, 41, 41), kBlack);
}

TEST_F(UiRendererTest, CustomBackgroundAndZeroSizedRectangles) {
    renderer.background = Color(0, 1, 0);
    // The width is zero but the height is not, so the sampled point on its left edge would show
    // any sliver drawn.
    Box("Empty", {10, 10, 0, 30}, Color(1, 0, 0));
    EXPECT_EQ(PixelAt(Draw(), 10, 20), (Rgba{0, 255, 0, 255}));
}

TEST_F(UiRendererTest, TextDrawsInkInsideItsRectangleOnly) {
    Box("Paper", {0, 0, 160, 120}, Color(1, 1, 1));
    Label("Latin", {10, 60, 140, 40}, "Hamburg", 24);
    Label("Japanese", {10, 10, 140, 40}, "日本語のテキスト", 20);
    const RgbaImage image = Draw();
    // Counts dark pixels in a half-open range, so neighbouring strips share no pixel.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(image, x, y).r < 128) ++ink;
        return ink;
    };
    EXPECT_GT(inkIn(10, 60, 150, 100), 50);
    EXPECT_GT(inkIn(10, 10, 150, 50), 50);
    // Rows 100 to 119 lie above both labels and rows 50 to 59 between them, so ink there would
    // have left its rectangle.
    EXPECT_EQ(inkIn(0, 100, 160, 120), 0);
    EXPECT_EQ(inkIn(0, 50, 160, 60), 0);
}

TEST_F(UiRendererTest, TextAlignmentPlacesTheInk) {
    Box("Paper", {0, 0, 160, 120}, Color(1, 1, 1));
    Text& label = Label("Word", {0, 0, 160, 120}, "ab", 20);
    // Draws anew at each call and averages the positions of the dark pixels. Without any ink the
    // division gives NaN, which fails every comparison below, so missing text cannot pass.
    auto inkCentre = [&] {
        const RgbaImage image = Draw();
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (PixelAt(image, x, y).r < 128) sx += x, sy += y, ++n;
        return Vector2(static_cast<float>(sx / n), static_cast<float>(sy / n));
    };
    label.SetAlignment(TextAnchor::UpperLeft);
    const Vector2 upperLeft = inkCentre();
    EXPECT_LT(upperLeft.x, 30);
    // The top of the screen has the high y values, so upper means above 90 here and lower means
    // below 30.
    EXPECT_GT(upperLeft.y, 90);
    label.SetAlignment(TextAnchor::MiddleCenter);
    const Vector2 middle = inkCentre();
    EXPECT_NEAR(middle.x, 80, 6);
    EXPECT_NEAR(middle.y, 60, 6);
    label.SetAlignment(TextAnchor::LowerRight);
    const Vector2 lowerRight = inkCentre();
    EXPECT_GT(lowerRight.x, 130);
    EXPECT_LT(lowerRight.y, 30);
}

TEST_F(UiRendererTest, RichTextColourTagColoursItsRunOnly) {
    Box("Paper", {0, 0, 160, 120}, Color(1, 1, 1));
    Label("Rich", {0, 0, 160, 120}, "<color=#ff0000>RRRR</color>BBBB", 30)
        .SetAlignment(TextAnchor::MiddleLeft);
    const RgbaImage image = Draw();
    int red = 0, dark = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = PixelAt(image, x, y);
            // The white paper is high in red as well; the limit on green keeps it out. Blended
            // edge pixels may fall in neither count, which is why only a minimum is asked for.
            if (p.r > 200 && p.g < 60) ++red;
            if (p.r < 60 && p.g < 60) ++dark;
        }
    }
    EXPECT_GT(red, 40);
    EXPECT_GT(dark, 40);
}

TEST_F(UiRendererTest, NativePixelsForAWindowShowTheSamePictureIntoAReusedBuffer) {
    Box("Red", {10, 20, 30, 40}, Color(1, 0, 0));
    Box("Half", {50, 20, 30, 40}, Color(0, 0, 1, 0.5f));
    const RgbaImage expected = Draw();
    // A buffer with an earlier frame in it, as the window keeps one.
    std::vector<std::uint32_t> words(160 * 120, 0xff00ff00u);
    // The buffer is filled with opaque green beforehand. Pixels that the renderer failed to
    // overwrite, background included, would show up as green in the comparison.
    renderer.RenderArgb32(*World::Current(), 160, 120, words);
    ASSERT_EQ(words.size(), 160u * 120u);
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 160; x += 7) {
            // Each word holds alpha in its top byte, then red, green and blue. Rows follow each
            // other without padding and in the same order as in the image that Draw returns.
            const std::uint32_t p = words[static_cast<size_t>(y) * 160 + x];
            const Rgba shown{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
            EXPECT_TRUE(Near(shown, expected.At(x, y))) << x << "," << y;
        }
}

}  // namespace
}  // namespace engine::render::test
