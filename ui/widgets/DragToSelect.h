// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

// A horizontal swipe pager: the content follows a sideways drag; let go fast enough or far enough, it
// slides off, raises a page event and comes back to rest with the completion event; otherwise it
// returns to rest. Two optional arrows page too.
class DragToSelect : public engine::MonoBehaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    static constexpr float kTransitionSeconds = 0.5f;
    static constexpr float kArrowFadeOutSeconds = 0.05f;
    static constexpr float kArrowFadeInSeconds = 0.2f;

    engine::Ref<engine::Canvas> refCanvas;
    engine::Ref<engine::RectTransform> contentObj;
    // Anchored units a second.
    float velThreshold = 500;
    // A share of the screen width until the pager starts, pixels after.
    float posThreshold = 0.6f;
    engine::Ref<engine::CanvasGroup> mainCanvas;
    std::vector<engine::Ref<engine::CanvasGroup>> scrollCanvases;
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Left, then right.
    std::vector<engine::Ref<engine::Button>> selectionArrows;
    engine::Signal<> BeginDragAction;
    // The page on the left comes in (the content leaves to the right).
    engine::Signal<> DragLeftAction;
    // The page on the right comes in.
    engine::Signal<> DragRightAction;
    engine::Signal<> TransitionComplete;
    engine::Signal<> ReturnTransitionComplete;
    float contentWidth = 0;
    float scrollWidth = 0;
    engine::Vector2 contentIdlePos;
    float dragStartPos = 0;
    float contentVelStartPos = 0;
    float lastPos = 0;
    float dragVelocity = 0;
    engine::RoutineHandle transitionNext;
    engine::RoutineHandle transitionBack;
    engine::Color arrowFullColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color arrowClearColor{0.5f, 0.5f, 0.5f, 0};
    engine::AudioSource::Clip _onSwipeSFX;

    // A drag or a page change is under way.
    bool isDragging() const { return isDragging_; }

    // Positive: the content leaves to the right; otherwise to the left. Nothing while a page changes.
    void ScrollButtonPress(int direction);
    void ReturnToDefault();
    // Shows or hides the arrows, and lets the pager take touches or not; nothing without arrows.
    void SetActiveState(bool value);

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool ChangingPage() const;
    float ContentX() const;
    void SetScrollAlpha(float alpha);
    float FirstScrollAlpha() const;
    void StartPageChange(int direction);
    void StartReturn(float fromX);
    engine::Routine TransitionScreens(int direction);
    engine::Routine ReturnTransition(float fromX);
    void FadeArrows(bool in);
    void SetArrowColor(engine::Color color);
    engine::Routine FadeArrowsRoutine(engine::Color from, engine::Color to, float seconds);

    bool isDragging_ = false;
    engine::RoutineHandle arrowFade_;
};
