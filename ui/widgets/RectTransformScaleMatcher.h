// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "ui/widgets/RectTransformInitialSize.h"

// Scales its object with the nearest initial-size rectangle above it: by the smaller of that rectangle's
// height and width ratios to their initial values.
class RectTransformScaleMatcher : public engine::Component {
  public:
    // Takes the first RectTransformInitialSize from its parent upward; keeps one already taken.
    void ObtainInitialMeasurements();
    void ScaleContents();

    RectTransformInitialSize* initialSize() const { return _initialSize.get(); }

    void Start() override { ObtainInitialMeasurements(); }
    void Update() override { ScaleContents(); }

  private:
    engine::Ref<RectTransformInitialSize> _initialSize;
};
