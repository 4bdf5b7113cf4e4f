// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The phone's back button arrives as Escape.
enum class KeyCode { Escape, Return, Backspace, Delete };

// Touches, keys and text of the current frame. Sources (the window, scripts, tests) queue raw events;
// each frame the event system applies them: every key and text event at once, and one change per touch
// so that a press and its release always fall in different frames.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(KeyCode key);
    // The text typed (committed) during this frame.
    static const std::string& inputString();
    // What an input method is composing and has not committed yet (empty when nothing is), with the
    // cursor as a byte offset into it. It stays until the method replaces or clears it.
    static const std::string& compositionString();
    static int compositionCursor();

    // A focused text field asks for text input (the window starts its input method) near a screen
    // rectangle; the window reads this each frame.
    static bool textInputWanted();
    static Rect textInputRect();
    static void SetTextInput(bool wanted, Rect near = {});

    // Positions are screen pixels from the bottom-left corner.
    static void QueueTouchDown(int fingerId, Vector2 position);
    static void QueueTouchMove(int fingerId, Vector2 position);
    static void QueueTouchUp(int fingerId);
    static void QueueKey(KeyCode key);
    static void QueueText(std::string text);
    // The input method's current composition; an empty text ends it.
    static void QueueComposition(std::string text, int cursor = -1);

    // Starts a frame: ended touches go, the others become stationary, then queued events apply.
    static void BeginFrame();
    // Forgets every touch, key and queued event.
    static void Reset();
};

}  // namespace engine
