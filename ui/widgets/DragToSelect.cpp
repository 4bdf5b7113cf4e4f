// SPDX-License-Identifier: MIT
#include "ui/widgets/DragToSelect.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/ButtonPress.h"

using engine::Vector2;
using engine::Mathf::Lerp;

namespace {

// The art an arrow's press feedback shrinks; the arrow's own image when it has none.
engine::Image* ArrowArt(engine::Button& arrow) {
    if (auto* press = arrow.GetComponent<ButtonPress>(); press && press->ButtonArt)
        return press->ButtonArt->GetComponent<engine::Image>();
    return arrow.GetComponent<engine::Image>();
}

// A handle can outlast its routine, so the runtime is asked whether it still runs; without a
// current runtime the answer is false.
bool Running(engine::RoutineHandle handle) {
    engine::Runtime* runtime = engine::Runtime::Current();
    return handle && runtime && runtime->routines().IsRunning(handle);
}

}  // namespace

// Works out how far a page change slides the content, and turns posThreshold into pixels. The
// product is stored in place, so this must run only once: on a screen 1000 pixels wide 0.6 becomes
// 600, and a second run would make it 600000.
void DragToSelect::Start() {
    if (!scrollCanvases.empty() && scrollCanvases.front()) {
        auto& first = engine::EnsureRectTransform(scrollCanvases.front()->gameObject());
        scrollWidth = std::fabs(first.anchoredPosition().x);
    }
    // Half of each width is added to the distance found above. With the first scroll canvas at x
    // -800, a canvas 1000 wide and content 600 wide, scrollWidth is 800 + 500 + 300 = 1600.
    if (refCanvas && contentObj)
        scrollWidth += refCanvas->rectTransform().rect().width / 2 + contentObj->sizeDelta().x / 2;
    posThreshold *= static_cast<float>(engine::Screen::width());
    if (contentObj) contentIdlePos = contentObj->anchoredPosition();
}

// The stored handle doubles as the flag for a page change, so it has to be cleared when the change
// ends; while it is set, a new drag or arrow press cannot start another.
bool DragToSelect::ChangingPage() const {
    return static_cast<bool>(transitionNext);
}

float DragToSelect::ContentX() const {
    return contentObj ? contentObj->anchoredPosition().x : 0;
}

void DragToSelect::SetScrollAlpha(float alpha) {
    for (const auto& group : scrollCanvases)
        if (group) group->SetAlpha(alpha);
}

float DragToSelect::FirstScrollAlpha() const {
    return !scrollCanvases.empty() && scrollCanvases.front() ? scrollCanvases.front()->alpha() : 0;
}

void DragToSelect::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    if (ChangingPage()) return;
    dragStartPos = eventData.position.x;
    eventData.useDragThreshold = true;
    dragVelocity = 0;
    contentVelStartPos = 0;
}

void DragToSelect::OnBeginDrag(engine::PointerEventData&) {
    // A new drag takes the content from a return to rest, even while a page change runs.
    StopRoutine(transitionBack);
    if (ChangingPage()) return;
    BeginDragAction.Invoke();
    isDragging_ = true;
    // The drag is measured from where the content stands now, which may be partway through a
    // return, so it does not jump when picked up.
    contentVelStartPos = ContentX();
    lastPos = ContentX();
    FadeArrows(false);
}

void DragToSelect::OnDrag(engine::PointerEventData& eventData) {
    if (ChangingPage() || !isDragging_ || !contentObj) return;
    // This reads the content's position before the move below, so the alpha follows one event
    // behind. With an idle x of 0 and a threshold of 600, content at 150 gives 0.25.
    SetScrollAlpha(Lerp(0, 1, std::fabs(ContentX() + contentIdlePos.x) / posThreshold));
    contentObj->SetAnchoredPosition(
        {eventData.position.x - dragStartPos + contentVelStartPos, contentIdlePos.y});
}

// Samples the content's speed each frame of a drag, for OnEndDrag to judge a flick. A move of 12
// units in 0.02 seconds gives 600, above the default velThreshold. A frame without elapsed time
// keeps the last speed and so avoids a division by zero.
void DragToSelect::Update() {
    if (ChangingPage() || !isDragging_) return;
    const float dt = engine::Time::deltaTime();
    if (dt > 0) dragVelocity = (ContentX() - lastPos) / dt;
    lastPos = ContentX();
}

void DragToSelect::OnEndDrag(engine::PointerEventData& eventData) {
    if (ChangingPage() || !isDragging_) return;
    // Either test is enough. A speed equal to its threshold counts, while the distance has to
    // exceed its own: with posThreshold 600, a slow drag of 600 pixels returns and one of 601
    // changes the page.
    if (std::fabs(dragVelocity) >= velThreshold ||
        std::fabs(eventData.position.x - dragStartPos) > posThreshold) {
        if (_onSwipeSFX)
            if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onSwipeSFX);
        // Rounded half to even, as the page direction has always been taken.
        StartPageChange(static_cast<int>(std::nearbyint(ContentX())));
    } else {
        StartReturn(ContentX());
    }
    eventData.useDragThreshold = true;
}

void DragToSelect::ScrollButtonPress(int direction) {
    // An arrow press counts as dragging too, so isDragging() is true during the change;
    // TransitionScreens clears it at its end.
    isDragging_ = true;
    if (ChangingPage()) return;
    FadeArrows(false);
    StartPageChange(direction);
}

// Abandons whichever transition runs and returns from the content's present place. A stopped
// routine never reaches the line that clears its own handle, so both are cleared here; a leftover
// transitionNext would keep ChangingPage() true and block the pager.
void DragToSelect::ReturnToDefault() {
    StopRoutine(transitionNext);
    StopRoutine(transitionBack);
    transitionNext = {};
    transitionBack = {};
    StartReturn(ContentX());
}

void DragToSelect::SetActiveState(bool value) {
    for (const auto& arrow : selectionArrows) {
        if (!arrow) continue;
        arrow->gameObject().SetActive(value);
        if (auto* own = GetComponent<engine::Image>()) own->SetRaycastTarget(value);
    }
}

void DragToSelect::OnDisable() {
    // Without this, a page change cut short by the disabling would leave ChangingPage() true when
    // the pager is used again.
    transitionNext = {};
    if (contentObj) contentObj->SetAnchoredPosition({0, contentObj->anchoredPosition().y});
    if (selectionArrows.empty()) return;
    for (const auto& arrow : selectionArrows) {
        if (!arrow) continue;
        if (auto* own = arrow->GetComponent<engine::Image>()) own->SetRaycastTarget(true);
    }
    // The fade has to stop before the colour is set, or its next step would overwrite it.
    StopRoutine(arrowFade_);
    SetArrowColor(arrowFullColor);
}

// The handle is kept only while the routine runs. One that did not start, or had already ended,
// would have nothing left to clear it, and ChangingPage() would stay true.
void DragToSelect::StartPageChange(int direction) {
    const engine::RoutineHandle started = StartRoutine(TransitionScreens(direction));
    transitionNext = Running(started) ? started : engine::RoutineHandle{};
}

void DragToSelect::StartReturn(float fromX) {
    const engine::RoutineHandle started = StartRoutine(ReturnTransition(fromX));
    transitionBack = Running(started) ? started : engine::RoutineHandle{};
}

// Raises the direction event, slides the content out over kTransitionSeconds while the main canvas
// fades and the scroll canvases appear, then puts all of them back at rest in one step.
engine::Routine DragToSelect::TransitionScreens(int direction) {
    co_await engine::EndOfFrame{};
    const Vector2 start = contentObj ? contentObj->anchoredPosition() : Vector2{};
    const float recorded = FirstScrollAlpha();
    // Only a direction of 1 or more goes right. A content x of 0.4, rounded to 0 in OnEndDrag,
    // therefore slides left.
    const float dir = direction >= 1 ? 1.f : -1.f;
    if (dir > 0)
        DragLeftAction.Invoke();
    else
        DragRightAction.Invoke();
    // A drag let go at x 200 with a scrollWidth of 1600 covers the remaining 1400, so the content
    // is at 900 when k is 0.5.
    const Vector2 end{scrollWidth * dir, start.y};
    for (float t = 0; t < kTransitionSeconds;) {
        // Time advances before it is used, so the first pass already moves the content and the
        // last one evaluates the curve at 1 or slightly beyond. Clamp01 also cuts off any
        // overshoot of the curve.
        t += engine::Time::smoothDeltaTime();
        const float k = engine::Mathf::Clamp01(transitionCurve.Evaluate(t / kTransitionSeconds));
        if (contentObj) contentObj->SetAnchoredPosition(start + (end - start) * k);
        if (mainCanvas) mainCanvas->SetAlpha(Lerp(1, 0, t / kTransitionSeconds));
        SetScrollAlpha(Lerp(recorded, 1, std::fabs(ContentX() + contentIdlePos.x) / posThreshold));
        co_await engine::NextFrame{};
    }
    // The rest state is restored before TransitionComplete is raised, so its listeners find the
    // content in place. transitionNext is still set at that point, so a page change they ask for
    // is not started.
    if (contentObj) contentObj->SetAnchoredPosition(contentIdlePos);
    if (mainCanvas) mainCanvas->SetAlpha(1);
    SetScrollAlpha(0);
    TransitionComplete.Invoke();
    FadeArrows(true);
    isDragging_ = false;
    transitionNext = {};
}

// Brings the content from fromX to its idle position while the scroll canvases fade from the alpha
// they had. Unlike a page change it does not block input: OnBeginDrag can stop it at any step.
engine::Routine DragToSelect::ReturnTransition(float fromX) {
    const float recorded = FirstScrollAlpha();
    FadeArrows(true);
    const Vector2 start{fromX, contentIdlePos.y};
    for (float t = 0; t < kTransitionSeconds;) {
        t += engine::Time::smoothDeltaTime();
        const float k = engine::Mathf::Clamp01(transitionCurve.Evaluate(t / kTransitionSeconds));
        if (contentObj) contentObj->SetAnchoredPosition(start + (contentIdlePos - start) * k);
        SetScrollAlpha(Lerp(recorded, 0, t / kTransitionSeconds));
        co_await engine::NextFrame{};
    }
    if (contentObj) contentObj->SetAnchoredPosition(contentIdlePos);
    SetScrollAlpha(0);
    ReturnTransitionComplete.Invoke();
    isDragging_ = false;
    transitionBack = {};
}

void DragToSelect::SetArrowColor(engine::Color color) {
    for (const auto& arrow : selectionArrows)
        if (arrow)
            if (engine::Image* art = ArrowArt(*arrow)) art->SetColor(color);
}

// Only one fade runs at a time, since two would overwrite each other's colour. Each starts from a
// fixed colour, not from the one the arrows show.
void DragToSelect::FadeArrows(bool in) {
    if (selectionArrows.empty()) return;
    StopRoutine(arrowFade_);
    arrowFade_ = in ? StartRoutine(FadeArrowsRoutine(arrowClearColor, arrowFullColor, kArrowFadeInSeconds))
                    : StartRoutine(FadeArrowsRoutine(arrowFullColor, arrowClearColor, kArrowFadeOutSeconds));
}

engine::Routine DragToSelect::FadeArrowsRoutine(engine::Color from, engine::Color to, float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::smoothDeltaTime()) {
        SetArrowColor(engine::Color::Lerp(from, to, t / seconds));
        co_await engine::NextFrame{};
    }
    // The loop ends short of the full share, so the final colour is set here; with a duration of 0
    // it is set at once.
    SetArrowColor(to);
}
