// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <filesystem>

#include "engine/render/PangoTextMeasurer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

namespace fs = std::filesystem;

// The committed picture of the scene below. Set RENDER_UPDATE_REFERENCE=1 to write it anew after a
// deliberate change to drawing, and look at it before committing.
const fs::path kReference = fs::path(CC_SOURCE_DIR) / "tests/fixtures/render/widgets.png";

// Fonts rasterise a little differently between library versions: edges of glyphs may move a shade.
constexpr int kChannelTolerance = 40;
// Of the 240 x 180 = 43200 pixels, 0.4 % allows at most 172 to differ beyond the channel
// tolerance.
constexpr double kMaxDifferingShare = 0.004;

// Holds one scene that both tests draw, so the check of the comparison's sensitivity runs on the
// same picture as the comparison itself.
class ReferenceImageTest : public RenderTest {
  protected:
    // The screen size must equal that of the committed picture, because a size difference fails
    // the test whatever the pixels are. The measurer is installed before any label exists.
    ReferenceImageTest() : RenderTest(240, 180) { PangoTextMeasurer::Install(); }
    // The measurer is set for the whole process, so it is taken out again lest later tests measure
    // with it.
    ~ReferenceImageTest() override { TextMeasurer::Set(nullptr); }

    // Builds the widgets from back to front: the background comes first because later siblings are
    // drawn over earlier ones.
    void BuildScene() {
        Box("Background", {0, 0, 240, 180}, Color(0.93f, 0.94f, 0.96f));

        // A panel drawn from a 12-pixel sprite with a 4-pixel frame, sliced.
        Image& panel = Box("Panel", {8, 100, 224, 72}, Color::white());
        panel.SetSprite(std::make_shared<packages::Sprite>(
            "panel", TextureOf(Framed(12, 12, 4, {255, 255, 255, 255}, {40, 90, 200, 255}))));
        panel.SetType(Image::Type::Sliced);
        panel.SetSpriteBorder({4, 4, 4, 4});
        Text& latin = Label("Latin", {14, 136, 212, 30}, "Card <b>Collector</b> <color=#c02020>Ω</color>", 18,
                            &canvasRect->gameObject());
        latin.SetAlignment(TextAnchor::MiddleLeft);
        Label("Japanese", {14, 104, 212, 30}, "カードコレクション", 18).SetAlignment(TextAnchor::MiddleLeft);

        // A scroll view clipped to its viewport, scrolled part of the way down its rows.
        Image& view = Box("ScrollView", {8, 8, 140, 84}, Color(1, 1, 1));
        view.gameObject().AddComponent<RectMask2D>();
        // The rectangle given here is provisional. The anchors below stretch the content across
        // the viewport's width and pin it to the top edge, and the size is then set again in those
        // terms.
        RectTransform& content = Rectangle("Content", &view.gameObject(), {0, 0, 140, 0});
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0, 1});
        content.SetAnchoredPosition({0, 0});
        // With stretched anchors a width of 0 means exactly as wide as the parent. The height
        // holds six rows at a step of 30.
        content.SetSizeDelta({0, 6 * 30});
        const Color rows[] = {{0.95f, 0.75f, 0.75f}, {0.75f, 0.95f, 0.75f}, {0.75f, 0.75f, 0.95f}};
        for (int i = 0; i < 6; ++i) {
            // Rows are 28 high at a step of 30, which leaves a gap of 2 where the white view shows
            // through.
            RectTransform& row = Rectangle("Row" + std::to_string(i), &content.gameObject(), {0, 0, 140, 28});
            row.SetAnchorMin({0, 1});
            row.SetAnchorMax({1, 1});
            row.SetPivot({0, 1});
            // Measured down from the content's top edge, hence negative: row 2 starts at -60.
            row.SetAnchoredPosition({0, -30.f * static_cast<float>(i)});
            row.SetSizeDelta({0, 28});
            row.gameObject().AddComponent<Image>().SetColor(rows[i % 3]);
            Text& label = Label("RowText" + std::to_string(i), {6, 0, 128, 28},
                                "Row " + std::to_string(i + 1), 14, &row.gameObject());
            label.SetAlignment(TextAnchor::MiddleLeft);
        }
        // Added after the content has its full size. 180 of content in a viewport of 84 leaves 96
        // to scroll, and the position set below is a share of that distance.
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.SetViewport(&view.rectTransform());
        scroll.SetContent(&content);
        scroll.SetHorizontal(false);
        scroll.SetVerticalNormalizedPosition(0.6f);

        // A toggle that is on: its check mark shows.
        Image& toggleBack = Box("Toggle", {170, 30, 40, 40}, Color(0.2f, 0.2f, 0.25f));
        // A mark of 24 placed at 8 is centred in the 40-pixel box. ComparisonCatchesAVisibleChange
        // finds it by name and counts on its size.
        Image& check = Box("Checkmark", {8, 8, 24, 24}, Color(0.3f, 0.85f, 0.4f), &toggleBack.gameObject());
        auto& toggle = toggleBack.gameObject().AddComponent<Toggle>();
        // The graphic is assigned before the toggle is switched on, and the switch is made without
        // telling listeners.
        toggle.SetGraphic(&check);
        toggle.SetIsOnWithoutNotify(true);
    }
};

TEST_F(ReferenceImageTest, WidgetSceneMatchesTheCommittedPicture) {
    BuildScene();
    // RenderScreen() does not advance the runtime as Draw() does, so the frames are stepped here
    // first.
    runtime.StepFrames(3);
    const RgbaImage shot = renderer.RenderScreen();

    // Only the exact value "1" rewrites the picture. The test then skips instead of passing, since
    // nothing was compared.
    if (const char* update = std::getenv("RENDER_UPDATE_REFERENCE"); update && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(kReference, shot));
        GTEST_SKIP() << "wrote " << kReference;
    }
    const auto reference = ReadPng(kReference);
    ASSERT_TRUE(reference) << reference.error();
    const ImageDifference d = Compare(shot, *reference, kChannelTolerance);
    // The rendered picture is saved only on failure, outside the source tree, so it can be looked
    // at beside the reference without replacing it.
    if (d.sizeDiffers || d.differingShare > kMaxDifferingShare) {
        const fs::path actual = fs::temp_directory_path() / "widgets-actual.png";
        (void)WritePng(actual, shot);
        ADD_FAILURE() << "rendering differs from " << kReference << " in " << d.differingShare * 100
                      << "% of pixels (largest channel difference " << d.maxChannelDelta << "); see "
                      << actual;
    }
}

TEST_F(ReferenceImageTest, ComparisonCatchesAVisibleChange) {
    BuildScene();
    runtime.StepFrames(3);
    const RgbaImage before = renderer.RenderScreen();
    // No frame is stepped between the two renderings, so the colour is the only thing that can
    // differ.
    GameObject::Find("Checkmark")->GetComponent<Image>()->SetColor(Color(1, 0, 0));
    const RgbaImage after = renderer.RenderScreen();
    EXPECT_EQ(Compare(before, before, 0).differingShare, 0);
    // A 24 x 24 mark is 1.3 % of the picture: well beyond what the comparison lets pass.
    const ImageDifference d = Compare(before, after, kChannelTolerance);
    // 576 of 43200 pixels is 0.0133. Each pixel of the mark counts, because red goes from about 77
    // to 255, far beyond the tolerance of 40.
    EXPECT_NEAR(d.differingShare, 24.0 * 24 / (240 * 180), 1e-6);
    // Three times the allowed share is 0.012, so the allowance cannot be raised much before this
    // fails.
    EXPECT_GT(d.differingShare, kMaxDifferingShare * 3);
}

}  // namespace
}  // namespace engine::render::test
