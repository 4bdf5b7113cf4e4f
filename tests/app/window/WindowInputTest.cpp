// SPDX-License-Identifier: MIT
#include "app/window/WindowInput.h"

#include <gtest/gtest.h>

#include <SDL_touch.h>

#include "engine/ui/Input.h"

namespace app {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Window events made by hand: no display is needed to translate them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member that belongs to the event type has to be the one filled
    // in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The wheel event carries the mouse position itself, so a pinch can be centred without a motion
// event before it.
SDL_Event Wheel(int y, int mouseX, int mouseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    return e;
}

class WindowInputTest : public ::testing::Test {
  protected:
    // Input is static state shared by the tests, so it is cleared before and after each one to
    // keep touches and keys from leaking across.
    WindowInputTest() {
        Input::Reset();
        // A 540 x 960 window showing a 1080 x 1920 screen: two screen pixels a window pixel.
        input.SetViewport(Viewport::Fit(540, 960, 1080, 1920));
    }
    ~WindowInputTest() override { Input::Reset(); }

    // Applies queued events frame by frame until nothing changes, as the event system does.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Input::BeginFrame();
    }

    WindowInput input;
};

TEST_F(WindowInputTest, LeftMouseButtonIsThePrimaryTouchInScreenPixels) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), 0);
    Frames();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 100 * 2 = 200. y is doubled and then flipped: 1920 - 200 * 2 = 1520.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 1520));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 200), 0);
    Frames();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(220, 1520));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 200), 0);
    Frames();
    // An ended touch stays readable for one frame so that its Ended phase can be seen; the next
    // frame removes it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Motion counts only while the left button holds a touch, and the right button does not start one.
TEST_F(WindowInputTest, MouseMovesWithoutAPressAndOtherButtonsAreNoTouches) {
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10), 0);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), 0);
    Frames();
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL can repeat a finger press as a mouse press marked with SDL_TOUCH_MOUSEID. Taking both would
// turn one finger into two touches.
TEST_F(WindowInputTest, MouseEventsMadeFromTouchesAreIgnored) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 0);
    Frames();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, FingersBecomeTouchesWithTheirOwnIds) {
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), 0);
    input.Handle(Finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f), 0);
    Frames();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 960));
    // The fractions scale by the screen size with y flipped: 0.25 * 1080 = 270 and (1 - 0.75) *
    // 1920 = 480.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 480));
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);

    input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), 0);
    input.Handle(Finger(SDL_FINGERUP, 78, 0.5f, 0.5f), 0);
    // The first frame shows the touches as ended and the second drops them.
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, CtrlWheelPinchesAroundTheMouseAndEndsWhenTheWheelRests) {
    // The Ctrl press has to arrive before the wheel turn, because a wheel turn without Ctrl starts
    // no pinch.
    input.Handle(Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), 0);
    input.Handle(Wheel(1, 270, 480), 0);
    Frames();
    ASSERT_EQ(Input::touchCount(), 2);
    const float startGap = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    // The two made-up fingers first appear at the fixed start distance. The wheel's spread shows
    // one frame later, so the gesture has a starting gap to be measured against.
    EXPECT_FLOAT_EQ(startGap, WindowInput::kPinchStartDistance);
    Frames();
    const float spread = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    EXPECT_GT(spread, startGap) << "wheel up spreads the fingers";
    // The fingers move apart evenly, so their midpoint stays under the mouse: window (270, 480) is
    // screen (540, 960).
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) / 2, Vector2(540, 960));

    // This turn also restarts the idle time, which from here on counts from 0.1.
    input.Handle(Wheel(-3, 270, 480), 0.1);
    Frames();
    EXPECT_LT(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, spread);

    input.Update(0.2);
    Frames();
    EXPECT_EQ(Input::touchCount(), 2) << "the wheel has rested only 0.1 s";
    // The last turn was at 0.1, so this moment is 0.01 s past the idle limit and the pinch lets
    // go.
    input.Update(0.11 + WindowInput::kPinchIdleSeconds);
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, WheelWithoutCtrlIsNoPinch) {
    input.Handle(Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), 0);
    input.Handle(Key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE), 0);
    input.Handle(Wheel(1, 270, 480), 0);
    Frames();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, KeysAndTypedText) {
    struct Case {
        SDL_Keycode sym;
        engine::KeyCode key;
    };
    // The Android back key acts as Escape, and the keypad's Enter acts as Return.
    for (const Case c :
         {Case{SDLK_ESCAPE, engine::KeyCode::Escape}, Case{SDLK_AC_BACK, engine::KeyCode::Escape},
          Case{SDLK_RETURN, engine::KeyCode::Return}, Case{SDLK_KP_ENTER, engine::KeyCode::Return}}) {
        input.Handle(Key(SDL_KEYDOWN, c.sym), 0);
        Frames();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.sym;
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "日本");
    input.Handle(text, 0);
    Frames();
    EXPECT_EQ(Input::inputString(), "日本");
}

TEST_F(WindowInputTest, InputMethodCompositionIsKeptApartFromTypedText) {
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "にほ");
    // The cursor counts characters, not bytes: 2 is the end of this two-character text, which
    // takes six bytes in UTF-8.
    edit.edit.start = 2;
    input.Handle(edit, 0);
    Frames();
    EXPECT_EQ(Input::compositionString(), "にほ");
    EXPECT_EQ(Input::compositionCursor(), 2);
    EXPECT_EQ(Input::inputString(), "");

    // An editing event with empty text is how a composition ends, so it must clear the stored
    // string.
    edit.edit.text[0] = '\0';
    input.Handle(edit, 0);
    Frames();
    EXPECT_EQ(Input::compositionString(), "");
}

TEST_F(WindowInputTest, TextInputIsWantedWhileAFieldAsksAndNearIt) {
    // The first call reports no change, since text input starts switched off.
    EXPECT_FALSE(input.TextInputWanted().changed);
    // A field 200 x 100 screen pixels with its lower-left corner at (100, 1000).
    Input::SetTextInput(true, {100, 1000, 200, 100});
    const auto on = input.TextInputWanted();
    EXPECT_TRUE(on.changed);
    EXPECT_TRUE(on.on);
    // Screen pixels are halved to window pixels: x 100 becomes 50, and the 200 x 100 size becomes
    // 100 x 50. The y value is measured from the field's top edge, 1000 + 100.
    EXPECT_EQ(on.x, 50);
    EXPECT_EQ(on.y, 410);  // (1920 - 1100) / 2
    EXPECT_EQ(on.width, 100);
    EXPECT_EQ(on.height, 50);
    EXPECT_FALSE(input.TextInputWanted().changed) << "reported once";

    Input::SetTextInput(false);
    const auto off = input.TextInputWanted();
    EXPECT_TRUE(off.changed);
    EXPECT_FALSE(off.on);
}

TEST_F(WindowInputTest, ReleaseAllLetsGoOfEveryTouch) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 0);
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 0);
    Frames();
    ASSERT_EQ(Input::touchCount(), 2);
    // No button or finger release event is sent here, so ReleaseAll itself has to end both the
    // mouse touch and the finger touch.
    input.ReleaseAll();
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace app
