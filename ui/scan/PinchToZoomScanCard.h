// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "ui/cardview/PinchZoomCore.h"

class CardScanAnimation;
class DragObj;

// Two-finger zoom of the scanned card's picture, with a tap that lifts it a little and a tap that
// returns it to rest; the overlay's controls hide while it is zoomed and a panel pans it.
class PinchToZoomScanCard : public engine::MonoBehaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::RectTransform> zoomObj;
    engine::Ref<engine::RectTransform> raycastTarget;
    engine::Ref<DragObj> dragObj;
    engine::Ref<CardScanAnimation> scanCardUI;
    engine::AnimationCurve returnCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve resistCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 0);
    engine::AnimationCurve firstTapCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> centerPoint;
    engine::Ref<engine::AspectRatioFitter> aspFitter;
    PinchZoomCore limits;
    bool firstTouch = true;
    float startDist = 0;
    float startScale = 1;
    engine::Vector2 startPivot{0.5f, 0.5f};
    engine::Vector2 startSize{0, 0};
    engine::Vector2 touchPos{0, 0};

    bool IsTransitioning() const { return transition_.has_value(); }
    float Scale() const;
    void DisableAspectRatio();
    void EnableAspectRatio();
    void SetRaycastTargetParent(engine::RectTransform& newParent);
    // For the overlay's resize button: back to rest unless a pinch, a panning or an animation runs.
    void ReturnToDefault();

    // One frame's pinch step with the touches of that frame.
    void PinchStep(const std::vector<engine::Vector2>& touches);
    void TapStep(engine::Vector2 release);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ToggleUI(bool isOn, bool saveUIState);
    void SetScale(float scale);
    engine::Vector2 SetPivotAndOffset(engine::Vector2 newPivot);
    void EnableDragPerCheck();
    void StartTransition(engine::Routine routine);
    engine::Routine ReturnToMin(float duration);
    engine::Routine ReturnToMax(float duration);
    engine::Routine OnFirstTap(float duration);

    std::optional<engine::RoutineHandle> transition_;
};
