// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Selectable.h"

// Helpers for tests that build a screen's real view and use it as a user would.
namespace view_test {

// A screen size a view is checked at: a phone's full size, and the window's default size.
struct WindowSize {
    int width;
    int height;
};

inline auto PhoneAndWindowSizes() {
    return ::testing::Values(WindowSize{1080, 1920}, WindowSize{506, 900});
}

inline std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Presses and releases at the centre of the active object with that name, through the event system, as
// a script's "tap NAME" does; fails when there is no such object or the tap does not finish.
inline ::testing::AssertionResult Tap(engine::Runtime& runtime, const std::string& name) {
    auto centre = engine::ScriptedInput::CentreOf(name);
    if (!centre) return ::testing::AssertionFailure() << centre.error();
    auto handle = runtime.StartRoutine(engine::ScriptedInput::Tap(*centre));
    if (!runtime.StepUntil([&] { return !runtime.routines().IsRunning(handle); }, 600))
        return ::testing::AssertionFailure() << "the tap on '" << name << "' did not finish";
    return ::testing::AssertionSuccess();
}

// An object's rectangle in screen pixels.
inline engine::Rect ScreenRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

inline engine::Rect ScreenRect(const engine::GameObject& object) {
    return ScreenRect(*dynamic_cast<const engine::RectTransform*>(&object.transform()));
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Every active button under the object lies on the screen, clear of the others, and is large enough to
// press (96 pixels of a 1080 x 1920 screen). A button a mask hides (a closed section's) takes no touch and
// is left out.
inline void ExpectButtonsLaidOut(engine::GameObject& under, WindowSize size) {
    const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    const float minimum = 96.f * static_cast<float>(size.height) / 1920.f - 1.5f;
    std::vector<std::pair<std::string, engine::Rect>> seen;
    for (auto* button : under.GetComponentsInChildren<engine::Selectable>()) {
        const std::string name = button->gameObject().name();
        const engine::Rect whole = ScreenRect(button->gameObject());
        if (!engine::RectMask2D::IsVisibleThroughMasks(
                button->gameObject(), {whole.x + whole.width / 2, whole.y + whole.height / 2}))
            continue;
        // Less half a pixel each side: neighbours that share an edge may meet in rounding.
        const engine::Rect rect{whole.x + 0.5f, whole.y + 0.5f, whole.width - 1, whole.height - 1};
        EXPECT_TRUE(Inside(rect, screen)) << name;
        EXPECT_GE(rect.height, minimum) << name;
        for (const auto& [other, otherRect] : seen)
            EXPECT_FALSE(Overlap(rect, otherRect)) << name << " and " << other;
        seen.emplace_back(name, rect);
    }
    EXPECT_FALSE(seen.empty()) << under.name();
}

}  // namespace view_test
