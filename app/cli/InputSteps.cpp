// SPDX-License-Identifier: MIT
#include "app/cli/InputSteps.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "app/cli/ScriptRunner.h"
#include "engine/object/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScriptedInput.h"

namespace app {
namespace {

using engine::Routine;
using engine::ScriptedInput;
using engine::Vector2;

// Turns the script verbs tap, drag, pinch, key and type into ScriptedInput routines.
// RegisterInputSteps puts one handler per verb into ScriptRunner, which calls it when the step's
// turn comes. A handler checks its arguments first and the event system next, then returns a
// routine for the runner to await, or sets the error and returns an empty one. Points pass through
// ScreenPoint, which flips y.
std::optional<float> Number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

// Every argument as a number, or none when one is not.
std::optional<std::vector<float>> Numbers(const std::vector<std::string>& args) {
    // One word that is not a number spoils the whole list, so callers can tell 'all numbers' from
    // 'something else' in one test. No arguments give an empty list, not a failure.
    std::vector<float> out;
    for (const auto& a : args) {
        auto n = Number(a);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

// Script points count from the top of the screen; the engine's from the bottom.
Vector2 ScreenPoint(float x, float y) {
    // On a screen 1920 high, a script y of 100 becomes 1820.
    return {x, static_cast<float>(engine::Screen::height()) - y};
}

bool HasEventSystem(std::string& error) {
    if (engine::EventSystem::current()) return true;
    error = "no event system to receive input";
    return false;
}

// Exactly two numbers mean a point; all else is taken as an object name. The name comes from rest,
// not args, so it may hold blanks: 'tap Buy Pack' looks for 'Buy Pack'. An object whose name is
// two numbers therefore cannot be tapped by name.
Routine Tap(const ScriptStep& s, std::string& error) {
    if (s.args.empty()) {
        error = "tap needs an object name or a point X Y";
        return {};
    }
    if (!HasEventSystem(error)) return {};
    if (auto n = Numbers(s.args); n && n->size() == 2)
        return ScriptedInput::Tap(ScreenPoint((*n)[0], (*n)[1]));
    // The position is looked up when the step begins, so the object has to be there by then; a
    // wait-for step before it can see to that.
    auto centre = ScriptedInput::CentreOf(s.rest);
    if (!centre) {
        error = centre.error();
        return {};
    }
    return ScriptedInput::Tap(*centre);
}

// 'drag 540 1600 540 400 0.5' on a 1920 high screen goes from (540, 320) to (540, 1520) in half a
// second. A negative time is refused.
Routine Drag(const ScriptStep& s, std::string& error) {
    auto n = Numbers(s.args);
    if (!n || n->size() != 5 || (*n)[4] < 0) {
        error = "drag needs X1 Y1 X2 Y2 and a number of seconds";
        return {};
    }
    if (!HasEventSystem(error)) return {};
    const auto& v = *n;
    return ScriptedInput::Drag(ScreenPoint(v[0], v[1]), ScreenPoint(v[2], v[3]), v[4]);
}

Routine Pinch(const ScriptStep& s, std::string& error) {
    auto n = Numbers(s.args);
    if (!n || n->size() != 5 || (*n)[2] < 0 || (*n)[3] < 0 || (*n)[4] < 0) {
        error = "pinch needs X Y, the distances FROM and TO and a number of seconds";
        return {};
    }
    if (!HasEventSystem(error)) return {};
    const auto& v = *n;
    // Only the centre is flipped; the two finger distances are lengths and mean the same in both
    // coordinate systems.
    return ScriptedInput::Pinch(ScreenPoint(v[0], v[1]), v[2], v[3], v[4]);
}

Routine Key(const ScriptStep& s, std::string& error) {
    std::optional<engine::KeyCode> key;
    if (s.args.size() == 1) {
        const std::string& name = s.args[0];
        // The phone's back button reaches the app as Escape.
        if (name == "Escape" || name == "Back") key = engine::KeyCode::Escape;
        if (name == "Return") key = engine::KeyCode::Return;
    }
    // Still empty for an unknown name and for a wrong number of words alike, so one message serves
    // both.
    if (!key) {
        error = "key needs one of Escape, Return, Back";
        return {};
    }
    if (!HasEventSystem(error)) return {};
    return ScriptedInput::Key(*key);
}

Routine Type(const ScriptStep& s, std::string& error) {
    if (s.rest.empty()) {
        error = "type needs text";
        return {};
    }
    if (!HasEventSystem(error)) return {};
    // The focus has to be there before the step starts, so a script first taps the field.
    if (!engine::InputField::focusedField()) {
        error = "no focused text field to type into";
        return {};
    }
    // The text is taken from rest because args would lose runs of blanks between words.
    return ScriptedInput::Type(s.rest);
}

}  // namespace

void RegisterInputSteps() {
    ScriptRunner::SetHandler("tap", Tap);
    ScriptRunner::SetHandler("drag", Drag);
    ScriptRunner::SetHandler("pinch", Pinch);
    ScriptRunner::SetHandler("key", Key);
    ScriptRunner::SetHandler("type", Type);
}

}  // namespace app
