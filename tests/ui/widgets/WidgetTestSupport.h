// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/SafeArea.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIObjects.h"

namespace widgets_test {

// A runtime on the virtual clock at 60 frames a second, a phone-sized screen with no insets, a root
// canvas scaled from a 1080 x 1920 reference by height, and an event system.
class WidgetTest : public ::testing::Test {
  protected:
    // Input, audio, screen and safe area are reached through static calls and so outlive a single
    // test; they are set here before any object is built.
    WidgetTest() {
        engine::Input::Reset();
        engine::audio::AudioSystem::UseNullBackend();
        // Set before the canvas exists. Matching by height gives 2400 / 1920 = 1.25 pixels a unit;
        // by width it would be 1080 / 1080 = 1.
        SetScreen(1080, 2400);
        runtime.clock().SetTargetFrameRate(60);
        canvasRect = &engine::CreateUIObject("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<engine::Canvas>();
        scaler = &canvasRect->gameObject().AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(1);
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // Shuts the runtime down first, then puts the static input, screen and insets back so that the
    // next test doesn't inherit them.
    ~WidgetTest() override {
        runtime.Shutdown();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::SafeArea::SetInsets({});
    }

    // Leaving out the insets clears any set earlier.
    static void SetScreen(int w, int h, engine::SafeArea::Insets insets = {}) {
        engine::Screen::SetSize(w, h);
        engine::SafeArea::SetInsets(insets);
    }

    // A rectangle under the canvas that fills it.
    engine::RectTransform& Stretched(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::RectTransform& rect =
            engine::CreateUIObject(name, parent ? parent : &canvasRect->gameObject());
        // With the anchors in opposite corners, sizeDelta is added to the parent's size, so zero
        // means exactly as large as the parent.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        return rect;
    }

    engine::Runtime runtime;
    // Set by the constructor and not deleted by the fixture.
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

}  // namespace widgets_test
