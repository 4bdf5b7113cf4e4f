// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// The state of one pointer (a touch, by its id) across its press, moves and release.
class PointerEventData : public BaseEventData {
  public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // Off: a drag begins with the first movement instead of after the event system's threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    GameObject* pointerPress() const { return pointerPress_.get(); }
    // The object pressed before the current one, for counting repeated clicks.
    GameObject* lastPress() const { return lastPress_.get(); }
    void SetPointerPress(GameObject* object) {
        if (pointerPress_ == object) return;
        lastPress_ = pointerPress_;
        pointerPress_ = object;
    }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

  private:
    Ref<GameObject> pointerPress_;
    Ref<GameObject> lastPress_;
};

}  // namespace engine
