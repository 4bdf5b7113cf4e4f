// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

// Checks when the renderer's texture cache converts a texture, when it reuses or drops the result,
// and that caching does not visibly change the picture. Tests show textures in raw images, draw
// frame after frame and compare the cache's counters with the pixels on screen. The number of
// Draw() calls matters, because both dropping idle entries and making resampled copies depend on
// the frames drawn. Each test starts with a fresh renderer and so with an empty cache.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A texture made in code, as the camera's or a screenshot's would be.
std::shared_ptr<packages::Texture2D> Solid(Rgba colour, int size = 4) {
    // The pixel list must hold size * size entries, 16 at the default size.
    auto texture = std::make_shared<packages::Texture2D>("solid", size, size);
    texture->SetPixels32(std::vector<packages::Color32>(static_cast<size_t>(size) * size,
                                                        {colour.r, colour.g, colour.b, colour.a}));
    return texture;
}

class TextureCacheTest : public RenderTest {
  protected:
    // The pointer is moved on, so a texture passed as a temporary is owned by the image alone. The
    // test of dropped entries depends on that.
    RawImage& Picture(const std::string& name, Rect r, std::shared_ptr<packages::Texture2D> texture) {
        auto& image = Rectangle(name, nullptr, r).gameObject().AddComponent<RawImage>();
        image.SetTexture(std::move(texture));
        return image;
    }
    // A running total that does not fall when entries are dropped, so later checks compare it with
    // an earlier reading.
    std::uint64_t conversions() const { return renderer.textureCache().conversions(); }
};

TEST_F(TextureCacheTest, FramesThatOnlyMoveTexturesConvertNothing) {
    auto texture = TextureOf(Framed(6, 6, 1, kBlue, kRed));
    RawImage& a = Picture("A", {0, 0, 30, 30}, texture);
    Picture("B", {40, 0, 30, 30}, texture);
    const RgbaImage first = Draw();
    EXPECT_EQ(conversions(), 1u) << "one texture shown twice is converted once";

    // Scrolling: the same textures somewhere else.
    a.rectTransform().SetAnchoredPosition({0, 50});
    const RgbaImage moved = Draw();
    EXPECT_EQ(conversions(), 1u);
    // The picture now covers y 50 to 79. Each source pixel is 5 wide, so the probe lies well
    // inside the red frame.
    EXPECT_EQ(PixelAt(moved, 15, 65), kBlue);
    EXPECT_EQ(PixelAt(moved, 15, 15), PixelAt(first, 100, 100)) << "the old place is background now";
}

TEST_F(TextureCacheTest, ChangedPixelsAreConvertedAgain) {
    auto texture = Solid(kRed);
    Picture("A", {0, 0, 40, 40}, texture);
    EXPECT_EQ(PixelAt(Draw(), 20, 20), kRed);

    // Each way of changing pixels drops the converted copy.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"SetPixels32",
         [&] {
             // 16 entries for the 4 x 4 texture.
             texture->SetPixels32(std::vector<packages::Color32>(16, {0, 0, 255, 255}));
         }},
        {"SetPixel",
         [&] {
             // Sixteen single changes before the next frame still cost one conversion, as the
             // count below requires.
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {255, 0, 0, 255});
         }},
        {"Resize", [&] { texture->Resize(8, 8); }},
    };
    // Read after the first drawing, so each change must add exactly one to it.
    std::uint64_t before = conversions();
    // One colour for each change in order. Resizing keeps the red that SetPixel left.
    Rgba expected[] = {kBlue, kRed, kRed};
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].second();
        EXPECT_EQ(PixelAt(Draw(), 20, 20), expected[i]) << changes[i].first;
        EXPECT_EQ(conversions(), before + 1) << changes[i].first;
        before = conversions();
    }
    Draw();
    EXPECT_EQ(conversions(), before) << "unchanged since the last frame";
}

TEST_F(TextureCacheTest, EachTintIsConvertedOnceAndShownInItsOwnColour) {
    auto texture = Solid({255, 255, 255, 255});
    // One texture under two tints takes two conversions, and the second frame adds none.
    Picture("Owned", {0, 0, 30, 30}, texture);
    Picture("Unowned", {40, 0, 30, 30}, texture).SetColor(Color(0.5f, 0.5f, 0.5f));
    RgbaImage image = Draw();
    image = Draw();
    EXPECT_EQ(conversions(), 2u);
    EXPECT_EQ(PixelAt(image, 15, 15), (Rgba{255, 255, 255, 255}));
    // 255 * 0.5 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(PixelAt(image, 55, 15).r, 128, 1);
}

TEST_F(TextureCacheTest, EntriesGoWithTheirTextureAndWhenLongUnused) {
    // Both textures are temporaries, so each image holds the only reference to its own.
    RawImage& gone = Picture("Gone", {0, 0, 30, 30}, Solid(kRed));
    RawImage& hidden = Picture("Hidden", {40, 0, 30, 30}, Solid(kBlue));
    Draw();
    EXPECT_EQ(renderer.textureCache().textureCount(), 2u);

    gone.SetTexture(nullptr);  // the only owner let go
    Draw();
    EXPECT_EQ(renderer.textureCache().textureCount(), 1u);

    // The hidden image still owns its texture, so only disuse can drop this entry.
    hidden.gameObject().SetActive(false);
    // Draws kIdleFrames - 1 times: the entry must survive these and go with the one further frame
    // below.
    for (std::uint64_t i = 0; i + 1 < TextureSurfaceCache::kIdleFrames; ++i) Draw();
    EXPECT_EQ(renderer.textureCache().textureCount(), 1u) << "kept while it may scroll back in";
    Draw();
    EXPECT_EQ(renderer.textureCache().textureCount(), 0u);
}

TEST_F(TextureCacheTest, WithoutTheCacheEveryFrameConvertsAndDrawsTheSame) {
    auto texture = TextureOf(Framed(6, 6, 1, kBlue, kRed));
    Picture("A", {0, 0, 30, 30}, texture).SetColor(Color(1, 0.5f, 0.5f));
    const RgbaImage cached = Draw();
    // Takes effect with the next frame, which also leaves the cache empty.
    renderer.cacheTextures = false;
    const RgbaImage converted = Draw();
    EXPECT_EQ(renderer.textureCache().textureCount(), 0u);
    // The tint makes this cover coloured conversion as well, and the two ways must agree to the
    // last bit.
    EXPECT_EQ(Compare(cached, converted, 0).maxChannelDelta, 0);
}

// A picture drawn at one size frame after frame (a card paging by) is drawn from a copy at that size.
TEST_F(TextureCacheTest, PicturesKeepingTheirSizeAreDrawnFromAResampledCopy) {
    auto texture = TextureOf(Framed(6, 6, 1, kBlue, kRed));
    // Six source pixels over 60 make each 10 wide, so the red frame is 10 pixels thick.
    RawImage& picture = Picture("A", {10, 10, 60, 60}, texture);
    // A second renderer without a cache draws the same scene as the yardstick. It does not step
    // the runtime, so it must run after Draw() has brought the scene up to date.
    UiRenderer direct;
    direct.cacheTextures = false;
    const auto drawnDirectly = [&] { return direct.RenderScreen(); };

    Draw();
    EXPECT_EQ(renderer.textureCache().resampledCount(), 0u) << "drawn once at this size: not copied yet";
    // The second frame at an unchanged size makes the copy. Resampling may round differently, so
    // one step per channel is allowed.
    const RgbaImage fromCopy = Draw();
    EXPECT_EQ(renderer.textureCache().resampledCount(), 1u);
    EXPECT_LE(Compare(fromCopy, drawnDirectly(), 1).maxChannelDelta, 1);

    // Moving keeps the copy, placed on the nearest whole pixel.
    picture.rectTransform().SetAnchoredPosition({30.4f, 20});
    const RgbaImage moved = Draw();
    EXPECT_EQ(renderer.textureCache().resampledCount(), 1u);
    EXPECT_EQ(PixelAt(moved, 30, 45), kRed) << "the frame's left edge on pixel 30";
    // 15 pixels in from the left edge, past the frame of 10.
    EXPECT_EQ(PixelAt(moved, 45, 45), kBlue);
    EXPECT_EQ(PixelAt(moved, 29, 45), (Rgba{0, 0, 0, 255}));
    // The copies came from the texture already converted, so no further conversion was counted.
    EXPECT_EQ(conversions(), 1u);

    // Faded, the copy is drawn at the group's opacity like the picture itself.
    picture.rectTransform().SetAnchoredPosition({30, 20});
    picture.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    EXPECT_LE(Compare(Draw(), drawnDirectly(), 1).maxChannelDelta, 1);
}

TEST_F(TextureCacheTest, ResampledCopiesFollowSizePixelsAndMaterialAndGoWhenNotDrawn) {
    auto texture = Solid(kRed);
    RawImage& picture = Picture("A", {0, 0, 40, 40}, texture);
    // Two frames at one size are needed before a copy exists.
    Draw();
    Draw();
    ASSERT_EQ(renderer.textureCache().resampledCount(), 1u);

    // A pinch: a new size on every frame is drawn from the texture, never copied.
    for (int i = 1; i <= 5; ++i) {
        // Sizes run 47, 54, 61, 68, 75. The probe 2 pixels inside the right edge shows that the
        // new size is really drawn.
        picture.rectTransform().SetSizeDelta({40.f + 7 * i, 40.f + 7 * i});
        EXPECT_EQ(PixelAt(Draw(), 40 + 7 * i - 2, 20), kRed);
        EXPECT_EQ(renderer.textureCache().resampledCount(), 0u) << "size " << 40 + 7 * i;
    }
    // The second frame in a row at 75, so a copy is made again.
    Draw();
    EXPECT_EQ(renderer.textureCache().resampledCount(), 1u) << "still at the last size";

    // New pixels make the old copy stale. The first frame after them must already be blue, and so
    // must the next.
    texture->SetPixels32(std::vector<packages::Color32>(16, {0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(Draw(), 20, 20), kBlue);
    EXPECT_EQ(PixelAt(Draw(), 20, 20), kBlue) << "the copy made again from the new pixels";

    auto veil = std::make_shared<Material>();
    // Half white over blue gives red 127.5 and leaves blue at 255.
    veil->tint = Color(1, 1, 1, 0.5f);
    picture.SetMaterial(veil);
    const Rgba veiled = PixelAt(Draw(), 20, 20);
    EXPECT_EQ(PixelAt(Draw(), 20, 20), veiled) << "the material laid over the copy as over the picture";
    EXPECT_NEAR(veiled.r, 128, 1);
    EXPECT_EQ(veiled.b, 255);

    // One undrawn frame drops the copy, while the converted texture waits for kIdleFrames.
    picture.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(renderer.textureCache().resampledCount(), 0u)
        << "a screen-sized copy goes with the first frame "
           "that does not draw it";
    EXPECT_EQ(renderer.textureCache().textureCount(), 1u) << "the converted texture stays a while";
}

}  // namespace
}  // namespace engine::render::test
