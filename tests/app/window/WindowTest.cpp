// SPDX-License-Identifier: MIT
#include "app/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/LogCapture.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/Input.h"

namespace app {
namespace {

// SDL's offscreen video driver makes windows without any display, so the window's frame loop can be
// tested headless. Its pictures are drawn in software: the graphics drivers a hardware renderer would
// load start threads and keep memory of their own, which the leak checker's pass at process exit then
// meets half torn down. With SDL shut down whole at the end of each test, nothing of it is left by then.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        engine::Input::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        std::string error;
        window = Window::Open(runtime, "test", error);
        if (window) runtime.Step();
        EXPECT_TRUE(window) << error;
    }
    ~WindowTest() override {
        window.reset();
        SDL_Quit();
        runtime.Shutdown();
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_VIDEODRIVER");
        engine::Input::Reset();
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    engine::LogCapture log;
    engine::Runtime runtime;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPhoneShapedAndRunsFrames) {
    ASSERT_TRUE(window);
    EXPECT_TRUE(log.ContainsSubstring("Window open: "));
    EXPECT_TRUE(log.ContainsSubstring(" showing the 1080x1920 screen"));
    runtime.StepFrames(3);
    EXPECT_FALSE(runtime.quitRequested());
}

TEST_F(WindowTest, ClosingTheWindowQuits) {
    ASSERT_TRUE(window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    runtime.Step();
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.exitCode(), 0);
}

TEST_F(WindowTest, WindowEventsReachTheEngineInput) {
    ASSERT_TRUE(window);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    // Events are read before Update, and the event system applies them in the same frame; here, with no
    // event system, the next frame start applies them.
    runtime.Step();
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST(WindowOpenTest, WithoutAVideoDriverOpeningFailsWithTheReason) {
    setenv("SDL_VIDEODRIVER", "none-such", 1);
    engine::Runtime runtime;
    std::string error;
    EXPECT_FALSE(Window::Open(runtime, "test", error));
    EXPECT_FALSE(error.empty());
    SDL_Quit();
    unsetenv("SDL_VIDEODRIVER");
    runtime.Shutdown();
}

}  // namespace
}  // namespace app
