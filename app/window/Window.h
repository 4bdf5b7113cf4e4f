// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/window/WindowInput.h"
#include "engine/render/UiRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Runtime;
}

namespace app {

// The app in a resizable desktop window: each frame the window's events go to the engine's input before
// Update, and the drawn screen is shown, scaled to fit, after the frame ends. Closing the window quits.
class Window {
  public:
    // None when no display can be opened; `error` says why.
    static std::unique_ptr<Window> Open(engine::Runtime& runtime, const std::string& title,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

  private:
    explicit Window(engine::Runtime& runtime) : runtime_(runtime) {}
    void PumpEvents();
    void Present();
    void UpdateViewport();

    engine::Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    WindowInput input_;
    engine::render::UiRenderer painter_;
    int inputHook_ = 0;
    int presentHook_ = 0;
    bool paused_ = false;
};

}  // namespace app
