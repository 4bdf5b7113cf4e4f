// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {

class RectTransform;

// A screen-space overlay canvas. A root canvas covers the screen (in canvas units of 1 / scaleFactor
// pixels); a nested canvas draws with its parent unless it overrides the sorting. Higher sorting orders
// lie on top. Marked layouts are rebuilt after LateUpdate while a canvas is enabled.
class Canvas : public Component {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order it sorts by: its own when it is a root or overrides, else its parent canvas's.
    int renderOrder() const;
    RectTransform& rectTransform() const;

    // Sizes a root canvas to the screen; nothing changes when it already fits.
    void SyncToScreen();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    int hookId_ = 0;
};

}  // namespace engine
