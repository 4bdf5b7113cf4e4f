// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RawImage.h"

namespace engine::test {
namespace {

// A 4 x 2 red PNG.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06"
    "\x00"
    "\x00\x00\x7f\xa8\x7d\x63\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x19\x33\xa0\x0b"
    "\x00"
    "\x00\x0f\x21\x0f\xf1\x04\x37\xc6\x9f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);

// GoogleTest creates a new fixture for each test, so each one starts with its own texture object.
class PictureTest : public UiTest {
  protected:
    std::shared_ptr<packages::Texture2D> texture = std::make_shared<packages::Texture2D>("red", kPng);
};

// The box is 10 x 10, yet the preferred width is 0 without a sprite: the preferred size depends on
// the picture and not on the current rectangle.
TEST_F(PictureTest, ImagePrefersItsSpriteSize) {
    RectTransform& rect = Box("icon", {0, 0, 10, 10});
    // Box() supplies the Image, so the lookup can be dereferenced.
    Image& image = *rect.gameObject().GetComponent<Image>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 0);
    image.SetSprite(std::make_shared<packages::Sprite>("red", texture));
    EXPECT_FLOAT_EQ(image.preferredWidth(), 4);
    EXPECT_FLOAT_EQ(image.preferredHeight(), 2);
}

// The fitter copies the preferred size into the rectangle when a frame runs, so the test reads the
// rectangle and covers both components together.
TEST_F(PictureTest, RawImagePrefersThePartItShows) {
    RectTransform& rect = CreateUIObject("raw", &canvasRect->gameObject());
    RawImage& raw = rect.gameObject().AddComponent<RawImage>();
    auto& fitter = rect.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    raw.SetTexture(texture);
    // The uv rectangle covers half the width and the full height, so the 4 x 2 picture should ask
    // for 4 * 0.5 = 2 by 2 * 1 = 2.
    raw.SetUvRect({0, 0, 0.5f, 1});
    runtime.Step();
    EXPECT_FLOAT_EQ(rect.rect().width, 2);
    EXPECT_FLOAT_EQ(rect.rect().height, 2);
    // Removing the texture must also trigger a new fit; otherwise the old width of 2 would remain.
    raw.SetTexture(nullptr);
    runtime.Step();
    EXPECT_FLOAT_EQ(rect.rect().width, 0);
}

// Bytes that are no picture must give size 0 without an exception. The preferred sizes are read
// directly, so neither a fitter nor a frame is needed.
TEST_F(PictureTest, UndecodableTextureHasNoSize) {
    RectTransform& rect = CreateUIObject("raw", &canvasRect->gameObject());
    RawImage& raw = rect.gameObject().AddComponent<RawImage>();
    raw.SetTexture(std::make_shared<packages::Texture2D>("broken", "not a picture"));
    EXPECT_FLOAT_EQ(raw.preferredWidth(), 0);
    EXPECT_FLOAT_EQ(raw.preferredHeight(), 0);
}

}  // namespace
}  // namespace engine::test
