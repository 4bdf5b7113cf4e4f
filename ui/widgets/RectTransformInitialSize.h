// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/ui/RectTransform.h"

// A rectangle's size, position and scale as they were when it was initialised, for scaling contents
// with how much it has changed since.
class RectTransformInitialSize : public engine::Component {
  public:
    void Initialize();

    engine::RectTransform* rectTransform() const { return _rectTransform; }
    engine::Rect rect() const { return _rect; }
    engine::Vector3 initialScale() const { return initialScale_; }

  private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Rect _rect;
    engine::Vector3 initialScale_ = engine::Vector3::one();
};
