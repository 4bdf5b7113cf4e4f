// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

// A horizontal slider with two handles that pick a range (low, high) of a fixed span in fixed steps. A
// handle's position is the x of its anchors, a share of the slide area; the values follow from the
// positions. The handles may meet on a step but never pass each other. A tap moves the nearer handle,
// a drag the handle nearer where it began; the end of either, and a reset, report the final range.
class RangedSlider : public engine::MonoBehaviour,
                     public engine::IPointerClickHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 10;
    float initialMin = 0;
    float initialMax = 10;
    float stepSize = 0.1f;
    engine::Ref<engine::RectTransform> handleSlideArea;
    engine::Ref<engine::RectTransform> minHandle;
    engine::Ref<engine::RectTransform> maxHandle;
    engine::Ref<engine::RectTransform> fillRegion;
    engine::Signal<float> OnMinValueChanged;
    engine::Signal<float> OnMaxValueChanged;
    // The pair (low, high).
    engine::Signal<engine::Vector2> OnRangeChangeFinalized;
    // The step as a share of the span, set when the slider wakes; 0 when there are no steps.
    float fractionalStep = 1;
    engine::Vector2 zeroVec{0, 0};

    float CurrMin() const { return engine::Mathf::Lerp(minValue, maxValue, MinPosition()); }
    float CurrMax() const { return engine::Mathf::Lerp(minValue, maxValue, MaxPosition()); }
    engine::Vector2 CurrRange() const { return {CurrMin(), CurrMax()}; }
    engine::Vector2 MaxRange() const { return {minValue, maxValue}; }

    void AddMinValueChangedListener(std::function<void(float)> listener);
    void AddMaxValueChangedListener(std::function<void(float)> listener);
    void AddRangeFinalizedListener(std::function<void(engine::Vector2)> listener);

    // Both handles to the ends of the span, then the range is reported.
    void Reset();

    float GetBarPct(float val) const;
    float GetClosestNormalizedStepPosition(float smoothPct) const;
    bool IsNormalizedPositionInStepRange(float newPct) const;
    void UpdateMinHandle(float newPct);
    void UpdateMaxHandle(float newPct);
    void UpdateHandleAnchor(engine::RectTransform& handle, float newPct);
    void UpdateFillBar(float minValPct, float maxValPct);
    bool ShouldGrabMinHandle(float normTouchPos) const;
    float GetNormalizedMousePositionXInRect(const engine::PointerEventData& eventData) const;

    float MinPosition() const { return minHandle ? minHandle->anchorMin().x : 0; }
    float MaxPosition() const { return maxHandle ? maxHandle->anchorMin().x : 1; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Awake() override;

  private:
    void ReportRange();

    // The handle update chosen when the current drag began.
    std::function<void(float)> _onHandleDragged;
};
