// SPDX-License-Identifier: MIT
#include "app/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Screen.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"

namespace app {

// Shows the engine's screen in an SDL window and feeds SDL's events to the app. Open creates the
// window and renderer and adds two hooks to the runtime: PumpEvents runs before the update and
// passes events to input_, and Present runs at the end of the frame, paints the world into a
// texture and draws it scaled. Both use Viewport::Fit, once in window coordinates for input and
// once in output pixels for drawing. The runtime has to outlive the window, whose destructor
// removes the hooks.
std::unique_ptr<Window> Window::Open(engine::Runtime& runtime, const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window(runtime));
    // A phone-shaped window as tall as most of the display allows.
    const int screenW = engine::Screen::width(), screenH = engine::Screen::height();
    // Room is left for the title bar and borders: a 1080x1920 screen on a display with 768 usable
    // rows gives height 688 and width 387. If the display cannot be queried, 900 remains the
    // limit.
    int height = std::min(screenH, 900);
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100)
        height = std::min(height, usable.h - 80);
    const int width = std::max(1, height * screenW / std::max(1, screenH));
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is the fallback for machines where no accelerated renderer can be made.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    // SDL reads this hint when a texture is made, so it has to be set before Present creates the
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Typed text is wanted only while a text field has the focus.
    SDL_StopTextInput();
    w->UpdateViewport();
    engine::Debug::Log("Window open: " + std::to_string(width) + "x" + std::to_string(height) +
                       " showing the " + std::to_string(screenW) + "x" + std::to_string(screenH) + " screen");
    // The hooks keep the bare pointer, which stays valid when the unique_ptr is moved, as the
    // object itself stays put on the heap.
    Window* self = w.get();
    w->inputHook_ = runtime.AddHook(engine::FramePhase::BeforeUpdate, [self] { self->PumpEvents(); });
    w->presentHook_ = runtime.AddHook(engine::FramePhase::EndOfFrame, [self] { self->Present(); });
    return w;
}

// The hooks go first, so that no frame can call into a window half torn down. Then texture,
// renderer and window go in that order, each before the one it was made from. Handles are tested
// because Open may give up halfway.
Window::~Window() {
    if (inputHook_) runtime_.RemoveHook(inputHook_);
    if (presentHook_) runtime_.RemoveHook(presentHook_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out lets SDL free what it keeps for the process (its system bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Mouse and touch positions come in window coordinates, which differ from pixels on high-density
    // displays; the viewport maps window coordinates.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.SetViewport(Viewport::Fit(ww, wh, engine::Screen::width(), engine::Screen::height()));
}

void Window::PumpEvents() {
    // One time stamp serves the whole batch, so events drained in the same frame count as
    // simultaneous.
    const double now = engine::Time::realtimeSinceStartup();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The queue is still drained after a quit request; the frame loop ends the run later.
            runtime_.Quit(0);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
            // Releases made while another window has the focus may not arrive here, so what is
            // held is let go now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
            // A minimised window is the desktop's form of an app sent to the background.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_)
                runtime_.SetPaused(paused_ = true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && paused_)
                runtime_.SetPaused(paused_ = false);
            continue;
        }
        input_.Handle(event, now);
    }
    input_.Update(now);
    // SDL is called only when the wish changes, not in each frame. The rectangle is set before
    // text input starts, so that an input method can place its window beside the field from the
    // outset.
    if (const auto text = input_.TextInputWanted(); text.changed) {
        if (text.on) {
            SDL_Rect area{text.x, text.y, text.width, text.height};
            SDL_SetTextInputRect(&area);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void Window::Present() {
    const engine::World* world = engine::World::Current();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!world || w <= 0 || h <= 0) return;
    // The texture is made on the first frame and again when the engine's screen changes size. A
    // resized window needs no new one, since the copy below scales it.
    if (!texture_ || textureWidth_ != w || textureHeight_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        // The input mapping depends on the screen size as well as the window's, so it has to
        // follow the change.
        UpdateViewport();
        if (!texture_) {
            engine::Debug::LogError(std::string("cannot make the window's picture: ") + SDL_GetError());
            // The sizes are already recorded, but the null texture makes the next frame try again.
            return;
        }
    }
    std::vector<std::uint32_t> pixels;
    painter_.RenderArgb32(*world, w, h, pixels);
    // The last argument is the length of a row in bytes, at four bytes a pixel: 4320 for a width
    // of 1080.
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), w * 4);

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Drawing needs output pixels, which can outnumber window coordinates on a high-density
    // display, so input_'s viewport cannot be used here.
    const Viewport target = Viewport::Fit(outW, outH, w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole output each frame, which paints the black bars beside the picture.
    SDL_RenderClear(renderer_);
    const SDL_Rect dest{target.x, target.y, target.width, target.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

}  // namespace app
