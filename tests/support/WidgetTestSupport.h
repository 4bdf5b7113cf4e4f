// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/SafeArea.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/packages/Asset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIObjects.h"
#include "tests/support/TempFolder.h"
#include "ui/kit/KitTemplates.h"
#include "ui/kit/SFXManager.h"
#include "ui/kit/ViewBuilding.h"

namespace widgets_test {

// A silent 8 kHz mono 8-bit WAV file of the given length.
inline std::string SilentWav(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + samples);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out += "data";
    u32(samples);
    out.append(samples, static_cast<char>(0x80));
    return out;
}

// The null backend, remembering what it was asked to play and at which volume.
class RecordingAudio : public engine::audio::NullAudioBackend {
  public:
    struct Played {
        std::string clip;
        float volume;
    };
    int Play(const std::shared_ptr<const engine::packages::AudioClip>& clip, bool loop,
             float volume) override {
        played.push_back({clip ? clip->name : std::string(), volume});
        return NullAudioBackend::Play(clip, loop, volume);
    }
    std::vector<Played> played;
};

inline void ExpectColor(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4);
    EXPECT_NEAR(a.g, b.g, 1e-4);
    EXPECT_NEAR(a.b, b.b, 1e-4);
    EXPECT_NEAR(a.a, b.a, 1e-4);
}

inline engine::AudioSource::Clip Clip(const std::string& name, double seconds = 0.2) {
    return std::make_shared<engine::packages::AudioClip>(name, SilentWav(seconds));
}

// A runtime on the virtual clock at 60 frames a second, a phone-sized screen with no insets, a root
// canvas as every view makes it (scaled from the reference screen by height), and an event system.
class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest() {
        engine::Input::Reset();
        auto backend = std::make_unique<RecordingAudio>();
        audio = backend.get();
        engine::audio::AudioSystem::SetBackend(std::move(backend));
        engine::PlayerPrefs::ResetForTests(prefsFolder.path());
        SetScreen(1080, 2400);
        runtime.clock().SetTargetFrameRate(60);
        canvasRect = &engine::CreateUIObject("Canvas");
        canvas = &ui::kit::MakeCanvas(canvasRect->gameObject(), 0);
        scaler = canvasRect->GetComponent<engine::CanvasScaler>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~WidgetTest() override {
        runtime.Shutdown();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::SafeArea::SetInsets({});
        engine::audio::AudioSystem::UseNullBackend();
        engine::PlayerPrefs::ResetForTests();
    }

    static void SetScreen(int w, int h, engine::SafeArea::Insets insets = {}) {
        engine::Screen::SetSize(w, h);
        engine::SafeArea::SetInsets(insets);
    }

    // The sound effects player as the app builds it, on an object of its own.
    SFXManager& AddSoundEffects() {
        engine::GameObject* object = engine::GameObject::Create("SFX");
        ui::kit::WithAudioSource<SFXManager>(*object);
        return *object->GetComponent<SFXManager>();
    }

    // A rectangle of the given size, under the canvas unless a parent is given.
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 size,
                                engine::GameObject* parent = nullptr) {
        engine::RectTransform& r = engine::CreateUIObject(name, parent ? parent : &canvasRect->gameObject());
        r.SetSizeDelta(size);
        return r;
    }

    // A rectangle under the canvas that fills it.
    engine::RectTransform& Stretched(const std::string& name, engine::GameObject* parent = nullptr) {
        return ui::kit::Stretched(name, parent ? parent : &canvasRect->gameObject());
    }

    engine::testing::TempFolder prefsFolder;
    RecordingAudio* audio = nullptr;
    engine::Runtime runtime;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

}  // namespace widgets_test
