// SPDX-License-Identifier: MIT
#include "ui/shell/OptionsAnimations.h"

#include <string>

#include "engine/log/Log.h"
#include "ui/kit/PlinderNativeAPI.h"

// Slides the menu group between its resting height and one lowered by the top inset of the safe
// area. GetLetterBoxRectSize has to run before OffsetMenusYPos, since panelTop is 0 until then and
// the menus would not be lowered. Both moves share one routine that changes only y.
void OptionsAnimations::GetLetterBoxRectSize() {
    if (panelSet) return;
    PlinderNativeAPI::Instance()->api().RequestSafeScreenArea(panelTop, panelBottom, panelLeft, panelRight);
    engine::Debug::Log("Safe Screen Dims: t=" + std::to_string(panelTop) +
                       ", b=" + std::to_string(panelBottom) + ", l=" + std::to_string(panelLeft) +
                       ", r=" + std::to_string(panelRight));
    panelSet = true;
}

void OptionsAnimations::OffsetMenusYPos(int duration) {
    moving_ = StartRoutine(MoveTo(static_cast<float>(-panelTop), duration));
}

void OptionsAnimations::ResetMenusYPos(int duration) {
    moving_ = StartRoutine(MoveTo(0, duration));
}

engine::Routine OptionsAnimations::MoveTo(float y, int duration) {
    // The newer move wins over one still under way.
    if (moving_) StopRoutine(moving_);
    engine::Ref<engine::RectTransform> group = menuGroup;
    if (!group) co_return;
    const engine::Vector2 start = group->anchoredPosition();
    const engine::Vector2 end{start.x, y};
    // With a duration of 4 the curve is sampled at 0, 0.25, 0.5 and 0.75, and the line after the
    // loop sets the exact end. A duration of 0 skips straight to it.
    for (int i = 0; i < duration; ++i) {
        if (!group) co_return;
        const float t = transCurve.Evaluate(static_cast<float>(i) / static_cast<float>(duration));
        group->SetAnchoredPosition(engine::Vector2::Lerp(start, end, t));
        co_await engine::NextFrame{};
    }
    if (group) group->SetAnchoredPosition(end);
}
