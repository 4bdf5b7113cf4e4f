// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

// Shows a toggle's state with its own on and off objects and an image colour.
class CustomToggleDisplay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> offState;
    engine::Ref<engine::GameObject> onState;
    engine::Color offColor = engine::Color::white();
    engine::Color onColor = engine::Color::white();

    void UpdateToggleDisplay(bool isOn);

    void Start() override;

  private:
    engine::Ref<engine::Toggle> m_toggle;
    engine::Ref<engine::Image> m_image;
};
