// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"

namespace engine {

// Turns input into UI events. The first enabled event system is the current one; each frame, before
// Update, it applies the queued input and delivers pointer events to what the pointers hit. It also
// keeps the selected object.
class EventSystem : public Component {
  public:
    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous object and selects the new one, telling each.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer's last position hit any UI.
    bool IsPointerOverGameObject(int pointerId) const;
    // The live state of a pointer that is down; none otherwise.
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame of input; the frame hook calls it.
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int hookId_ = 0;
    PointerInputModule module_;
};

}  // namespace engine
