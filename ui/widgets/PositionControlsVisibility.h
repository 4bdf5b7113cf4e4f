// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Fades an image in as scrolled content moves up, fully shown once it has moved distanceToFull.
class PositionControlsVisibility : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> contentObj;
    float distanceToFull = 400;
    engine::Color clearColor = engine::Color::clear();
    engine::Color fullColor = engine::Color::white();
    // The content is the recycled list's, found as the first vertical layout group below this object.
    bool isRecycledList = false;

    void UpdateVisibility();

    void Start() override;

  private:
    engine::Ref<engine::Image> m_image;
};
