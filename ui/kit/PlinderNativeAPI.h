// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"

// The app's door to platform services the engine does not offer: the screen band the UI may use, toasts
// and a description of the platform side. One per run, created on first use, kept across scene loads.
class PlinderNativeAPI : public engine::Component {
  public:
    class NativeAPI {
      public:
        virtual ~NativeAPI() = default;
        // Screen pixels, y upward from the lower edge: `top` is the band's lower y edge and `bottom` its
        // upper one.
        virtual void RequestSafeScreenArea(int& top, int& bottom, int& left, int& right) = 0;
        virtual void Toast(const std::string& message) = 0;
        virtual std::string ToString() const = 0;
    };

    // The desktop side: the window's safe area, and toasts shown on screen and logged.
    class DesktopAPI : public NativeAPI {
      public:
        explicit DesktopAPI(PlinderNativeAPI& controller) : controller(&controller) {}
        void RequestSafeScreenArea(int& top, int& bottom, int& left, int& right) override;
        void Toast(const std::string& message) override;
        std::string ToString() const override;

        engine::Ref<PlinderNativeAPI> controller;
    };

    // Nothing reads these edge overrides.
    bool doOverrideEdges = false;
    int overrideTop = 100;
    int overrideBottom = 100;
    int overrideRight = 0;
    int overrideLeft = 0;
    bool doUseDeesiredAspectRatio = true;
    // Width to height.
    engine::Vector2 desiredAspectRatio{8, 16};

    // The bridge; a new object "TestNativeAPI" carries it when none exists.
    static PlinderNativeAPI* Instance();
    NativeAPI& api() const { return *_api; }

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<PlinderNativeAPI> instance;
    std::unique_ptr<NativeAPI> _api;
};
