// SPDX-License-Identifier: MIT
#include "engine/ui/Input.h"

#include <algorithm>
#include <deque>
#include <set>

namespace engine {
namespace {

// Turns raw input events into a stable picture of the current frame. The Queue functions only
// append to one queue; BeginFrame clears what the last frame left and passes events in order to
// Apply, which updates the touches, keys and text that the getters read. All of this lives in the
// single InputState behind State(). BeginFrame therefore has to run each frame before anything
// reads input, and a queued event stays invisible until then.
struct Queued {
    enum class Kind { Down, Move, Up, Key, Text, Composition } kind;
    int fingerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::Escape;
    std::string text;
    // Negative means no position was given; Apply then puts the cursor at the end.
    int cursor = -1;
};

struct InputState {
    std::vector<Touch> touches;
    std::set<KeyCode> keysDown;
    std::string text;
    std::string composition;
    int compositionCursor = 0;
    bool textInputWanted = false;
    Rect textInputRect;
    std::deque<Queued> queue;
};

InputState& State() {
    static InputState state;
    return state;
}

// The pointer refers into the touches vector, so it must not be used after a touch is added or
// removed.
Touch* FindTouch(int id) {
    auto& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    return it == touches.end() ? nullptr : &*it;
}

void Apply(const Queued& e) {
    auto& s = State();
    Touch* touch = FindTouch(e.fingerId);
    switch (e.kind) {
        case Queued::Kind::Down:
            if (touch) {
                // Already down: a second press only moves it.
                touch->deltaPosition = e.position - touch->position;
                touch->position = e.position;
                touch->phase = TouchPhase::Moved;
            } else {
                s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            }
            break;
        case Queued::Kind::Move:
            // A move for a finger that is not down is dropped, as when a pointer moves without a
            // press.
            if (!touch) break;
            touch->deltaPosition = e.position - touch->position;
            touch->position = e.position;
            // A move to the same position changes nothing, so it is reported as stationary.
            touch->phase = touch->deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            break;
        case Queued::Kind::Up:
            // The ended touch stays in the list so that this frame can see the release; the next
            // BeginFrame removes it.
            if (touch) touch->phase = TouchPhase::Ended;
            break;
        case Queued::Kind::Key:
            s.keysDown.insert(e.key);
            break;
        case Queued::Kind::Text:
            s.text += e.text;
            // Committing ends a composition even when the method sends no empty one after it.
            s.composition.clear();
            s.compositionCursor = 0;
            break;
        case Queued::Kind::Composition:
            s.composition = e.text;
            // A cursor outside the text goes to its end: with the three bytes of "abc", both -1
            // and 5 become 3.
            s.compositionCursor = e.cursor < 0 || e.cursor > static_cast<int>(e.text.size())
                                      ? static_cast<int>(e.text.size())
                                      : e.cursor;
            break;
    }
}

bool IsTouchEvent(const Queued& e) {
    return e.kind == Queued::Kind::Down || e.kind == Queued::Kind::Move || e.kind == Queued::Kind::Up;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    // An index outside the list, including a negative one, makes at() throw std::out_of_range.
    return State().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    return State().touches;
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keysDown.count(key) > 0;
}
const std::string& Input::inputString() {
    return State().text;
}
const std::string& Input::compositionString() {
    return State().composition;
}
int Input::compositionCursor() {
    return State().compositionCursor;
}
bool Input::textInputWanted() {
    return State().textInputWanted;
}
Rect Input::textInputRect() {
    return State().textInputRect;
}
void Input::SetTextInput(bool wanted, Rect near) {
    State().textInputWanted = wanted;
    State().textInputRect = near;
    // A composition belongs to the field that asked for input.
    if (!wanted) {
        State().composition.clear();
        State().compositionCursor = 0;
    }
}

void Input::QueueTouchDown(int fingerId, Vector2 position) {
    State().queue.push_back({Queued::Kind::Down, fingerId, position});
}
void Input::QueueTouchMove(int fingerId, Vector2 position) {
    State().queue.push_back({Queued::Kind::Move, fingerId, position});
}
void Input::QueueTouchUp(int fingerId) {
    State().queue.push_back({Queued::Kind::Up, fingerId});
}
void Input::QueueKey(KeyCode key) {
    // These initializers follow the field order of Queued, so unused fields before the key need
    // fillers and reordering the struct would break them.
    State().queue.push_back({Queued::Kind::Key, 0, {}, key});
}
void Input::QueueText(std::string text) {
    State().queue.push_back({Queued::Kind::Text, 0, {}, KeyCode::Escape, std::move(text)});
}

void Input::QueueComposition(std::string text, int cursor) {
    State().queue.push_back({Queued::Kind::Composition, 0, {}, KeyCode::Escape, std::move(text), cursor});
}

void Input::BeginFrame() {
    auto& s = State();
    // Ended touches must go before the phases are reset below; otherwise they would become
    // stationary and stay down.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Keys and text last one frame. The composition is left alone because it lives until it is
    // replaced, committed or cleared.
    s.keysDown.clear();
    s.text.clear();
    std::deque<Queued> later;
    std::set<int> changed;
    while (!s.queue.empty()) {
        Queued e = std::move(s.queue.front());
        s.queue.pop_front();
        // If Down, Move and Up for one finger are queued together, they apply over three frames as
        // Began, Moved or Stationary, and Ended. Once a finger is in the set, its remaining events
        // all wait, which keeps their order. Keys and text are not held back.
        if (IsTouchEvent(e)) {
            // One change per touch a frame; the rest wait for later frames, in order.
            if (!changed.insert(e.fingerId).second) {
                later.push_back(std::move(e));
                continue;
            }
        }
        Apply(e);
    }
    // The loop has emptied the queue, so the postponed events become its whole content and come
    // before anything queued later.
    s.queue = std::move(later);
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine
