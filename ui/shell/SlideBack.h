// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"

class MenuManager;

// The swipe area of the shell: a swipe far or fast enough, in either direction, goes back one screen.
class SlideBack : public engine::MonoBehaviour,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    engine::Ref<MenuManager> menuManager;
    // A share of the screen width until the area starts, then pixels.
    float dragDeltaThreshold = 0.25f;
    // Pixels per second.
    float velThreshold = 500;
    float dragStartPos = 0;
    float dragVelocity = 0;
    float lastPos = 0;
    bool isDragging = false;

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    float pointerX_ = 0;
};
