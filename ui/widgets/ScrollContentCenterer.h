// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Scrolls its vertical scroll view until a child reaches the screen-centre marker, unless the user drags.
class ScrollContentCenterer : public engine::MonoBehaviour, public engine::IDragHandler {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> screenCenter;
    // Normalised scroll units per second.
    float adjustSpeed = 1;
    // World units.
    float restDistance = 1;
    float adjustDelay = 0.1f;
    bool isCheckingForDrag = false;
    bool didDrag = false;
    engine::Ref<engine::VerticalLayoutGroup> vlg;
    engine::RoutineHandle adjustCoroutine;

    void AdjustPivotToCenterChild(engine::RectTransform* childRT);
    void SetVNP(float pct);

    void OnDrag(engine::PointerEventData& eventData) override;
    void Awake() override { scrollRect = GetComponent<engine::ScrollRect>(); }

  private:
    engine::Routine CenterChild(engine::Ref<engine::RectTransform> child);
};
