// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/PanelLetterboxDependent.h"
#include "ui/widgets/RectTransformInitialSize.h"

// A rectangle kept to the usable band of the screen that the native bridge reports: the centre panel
// shrinks to the band, the bar panels fill the strips outside it. Offsets are in the canvas scaler's
// reference units.
class PanelLetterbox : public engine::Component {
  public:
    enum class Region { Center = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
    using Corners = std::vector<engine::Vector3>;

    // The bridge's last answer: `top` is the band's lower y edge, `bottom` its upper one (y upward).
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    Corners originalWorldRect;
    Corners currentWorldRect;
    engine::Ref<RectTransformInitialSize> initialSize;
    std::vector<engine::Ref<PanelLetterboxDependent>> dependentObjects;
    engine::RectTransform* rectTransform = nullptr;

    Region region() const { return _region; }
    // A different region re-applies the band at once once the panel has started.
    void SetRegion(Region value);

    void RediscoverBounds();
    void SetCanvasScaler(engine::CanvasScaler* scaler) { _canvasScaler = scaler; }
    engine::CanvasScaler* canvasScaler() const { return _canvasScaler.get(); }
    void RepositionDependentObjects();

    void Start() override;

  private:
    // False when there is nothing to divide by: no screen size or no reference resolution.
    bool ApplyOffsets();

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    Region _region = Region::Center;
    bool started_ = false;
};
