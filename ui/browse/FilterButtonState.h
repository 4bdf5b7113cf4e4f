// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"

// A quick filter button of the set view: drawn and pressable only while its filter finds cards in the
// set shown.
class FilterButtonState : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Image> buttonImage;
    // Optional.
    engine::Ref<engine::GameObject> shadowImage;
    engine::Color btnDisabledColor{0.5f, 0.5f, 0.5f, 1};
    // The image on the button's own object, taken when it wakes.
    engine::Ref<engine::Image> buttonRaycast;
    // The button has cards.
    bool state = true;

    // Shown at once while the button is on screen, and again whenever it is enabled.
    void SetState(bool value);

    void Awake() override;
    void OnEnable() override;

  private:
    void ApplyLook();
};
