// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// A panel the user drags around with rubber-band resistance past its soft bounds, never further than
// 400 units beyond them, springing back inside them when let go outside.
class DragObj : public engine::MonoBehaviour,
                public engine::IInitializePotentialDragHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
  public:
    static constexpr float kHardMargin = 400;
    static constexpr float kSpringBackSeconds = 0.3f;

    // A reference rectangle for the screen that owns the panel; the bounds do not depend on it.
    engine::Ref<engine::RectTransform> refCanvas;
    engine::Ref<engine::RectTransform> dragObj;
    engine::AnimationCurve resistCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve returnCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float resistance = 0;
    float minValueX = 0;
    float maxValueX = 0;
    float minValueY = 0;
    float maxValueY = 0;
    bool isTransistioning = false;
    bool isDragging = false;
    float absMinValueX = 0;
    float absMaxValueX = 0;
    float absMinValueY = 0;
    float absMaxValueY = 0;
    float offsetX = 0;
    float offsetY = 0;
    engine::Vector2 initDragPos;
    engine::Vector2 initObjPos;

    // The soft bounds from the panel's size, the hard ones 400 units beyond them.
    void ComputeBounds();
    bool OutsideSoftBounds(engine::Vector2 position) const;

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Start() override;

  private:
    engine::Routine SpringBack(engine::Vector2 from);

    engine::RoutineHandle springBack_;
};
