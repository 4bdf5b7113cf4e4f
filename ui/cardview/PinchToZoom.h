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
#include "engine/ui/Text.h"
#include "ui/cardview/PinchZoomCore.h"

class DragObj;
class DragToSelect;
class FullCardUIAnimations;

// Two-finger zoom of the viewer's card image with rubber-band limits, a tap that lifts the card or
// returns it to rest, and panning of the zoomed image handed to a draggable panel. The pager and the
// overlay's controls make way while the card is zoomed.
class PinchToZoom : public engine::MonoBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::RectTransform> zoomObj;
    engine::Ref<DragToSelect> dragToSelect;
    engine::Ref<DragObj> dragObj;
    engine::Ref<FullCardUIAnimations> fullCardUI;
    engine::AnimationCurve returnCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Inside the limits the scale closes about half the gap to the fingers each frame.
    engine::AnimationCurve resistCurve = engine::AnimationCurve::Linear(0, 0.7f, 1, 0);
    engine::AnimationCurve firstTapCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> centerPoint;
    engine::Ref<engine::Text> debugTxt;
    PinchZoomCore limits;
    bool firstTouch = true;
    float startDist = 0;
    float startScale = 1;
    engine::Vector2 startPivot{0.5f, 0.5f};
    engine::Vector2 startSize{0, 0};
    engine::Vector2 touchPos{0, 0};
    engine::Ref<engine::AspectRatioFitter> aspFitter;
    std::optional<engine::RoutineHandle> isTransitioning;

    static constexpr float kFitterDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void ReturnToDefault();
    float Scale() const;

  private:
    bool Animating() const;
    engine::Vector2 PinchCentre() const;
    engine::Vector2 SetPivotAndOffset(engine::Vector2 newPivot);
    bool CheckDragObjEnable() const { return limits.CanPan(Scale()); }
    void EnableDragObj(bool on);
    void EnablePager(bool on);
    bool PagerDragging() const;
    bool PanelBusy() const;
    void ToggleUI(bool isOn);
    void SetScale(float scale);
    void StartAnimation(engine::Routine routine);
    // Scale and position eased together by the return curve.
    engine::Routine Settle(float toScale, engine::Vector2 start, engine::Vector2 end, float duration);
    engine::Routine ReturnToMin(float duration);
    engine::Routine ReturnToMax(float duration);
    engine::Routine OnFirstTap(float duration);
    engine::Routine DisableAspectRatioFitterOnDelay();
};
