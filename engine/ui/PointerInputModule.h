// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>

#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem;

// Turns touches into pointer events: enter and exit as a touch moves over objects, down, up and click,
// and the drag sequence (potential drag at the press, begin once past the threshold, drag, end).
class PointerInputModule {
  public:
    void Process(EventSystem& system);
    void Clear();
    const PointerEventData* Find(int pointerId) const;

  private:
    PointerEventData& GetTouchData(EventSystem& system, const Touch& touch, bool pressed);
    void ProcessPress(EventSystem& system, PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(EventSystem& system, PointerEventData& data);
    static void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    // The last position each pointer was seen at, kept after release for hover queries.
    std::map<int, RaycastResult> lastHit_;
    friend class EventSystem;
};

}  // namespace engine
