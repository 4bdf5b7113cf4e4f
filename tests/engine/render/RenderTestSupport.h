// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/packages/Asset.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/UiRenderer.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"

namespace engine::render::test {

// A runtime on the virtual clock with a small screen and one root canvas.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest(int width = 160, int height = 120) {
        Screen::SetSize(width, height);
        canvasRect = &CreateUIObject("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<Canvas>();
    }
    ~RenderTest() override {
        runtime.Shutdown();
        Screen::SetSize(1080, 1920);
    }

    // A rectangle placed by its lower-left corner and size in its parent's space.
    RectTransform& Rectangle(const std::string& name, GameObject* parent, Rect r) {
        RectTransform& rect = CreateUIObject(name, parent ? parent : &canvasRect->gameObject());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(r.min());
        rect.SetSizeDelta(r.size());
        return rect;
    }
    Image& Box(const std::string& name, Rect r, Color color, GameObject* parent = nullptr) {
        auto& image = Rectangle(name, parent, r).gameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    Text& Label(const std::string& name, Rect r, const std::string& text, int size,
                GameObject* parent = nullptr) {
        auto& label = Rectangle(name, parent, r).gameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(Color::black());
        return label;
    }

    RgbaImage Draw() {
        runtime.Step();
        return renderer.RenderScreen();
    }

    // A pixel by screen point from the bottom-left corner, as the engine counts.
    static Rgba PixelAt(const RgbaImage& image, int x, int y) { return image.At(x, image.height - 1 - y); }

    Runtime runtime;
    UiRenderer renderer;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

// A texture made from pixels, as a content package would hold it.
inline std::shared_ptr<packages::Texture2D> TextureOf(const RgbaImage& pixels,
                                                      const std::string& name = "art") {
    return std::make_shared<packages::Texture2D>(name, EncodePng(pixels));
}

// A picture of one colour with a frame of another, `frame` pixels wide.
inline RgbaImage Framed(int w, int h, int frame, Rgba inside, Rgba edge) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y, x < frame || y < frame || x >= w - frame || y >= h - frame ? edge : inside);
    return image;
}

inline std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

}  // namespace engine::render::test
