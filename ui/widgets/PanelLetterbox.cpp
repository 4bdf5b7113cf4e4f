// SPDX-License-Identifier: MIT
#include "ui/widgets/PanelLetterbox.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/PlinderNativeAPI.h"
#include "ui/widgets/RectTransformScaleMatcher.h"

namespace {
// Fits a panel to one region of the screen around the safe area. Start records the rectangle's
// corners and gives them to the dependent objects as their base, then RediscoverBounds requests
// the area, sets the offsets and passes on the new corners. The base has to be read first, because
// ApplyOffsets moves the rectangle. A later change of region repeats only the second part.
PanelLetterbox::Corners WorldCorners(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    return {c.begin(), c.end()};
}
}  // namespace

void PanelLetterbox::Start() {
    started_ = true;
    if (!initialSize) {
        initialSize = gameObject().GetComponent<RectTransformInitialSize>();
        if (initialSize) initialSize->Initialize();
    }
    // The matchers measure before RediscoverBounds changes this rectangle; afterwards their
    // initial values would include the letterbox offsets.
    for (RectTransformScaleMatcher* matcher : GetComponentsInChildren<RectTransformScaleMatcher>())
        if (matcher->enabled()) matcher->ObtainInitialMeasurements();
    if (!_canvasScaler) _canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    rectTransform = &engine::EnsureRectTransform(gameObject());
    originalWorldRect = WorldCorners(*rectTransform);
    currentWorldRect = originalWorldRect;
    for (const auto& dependent : dependentObjects)
        if (dependent) dependent->SetBaseCorners(originalWorldRect);
    RediscoverBounds();
}

void PanelLetterbox::SetRegion(Region value) {
    if (value == _region) return;
    _region = value;
    // Before it starts (a view being built) there is nothing to re-apply yet: Start applies the band.
    if (started_) RediscoverBounds();
}

void PanelLetterbox::RediscoverBounds() {
    if (!rectTransform) rectTransform = &engine::EnsureRectTransform(gameObject());
    PlinderNativeAPI::Instance()->api().RequestSafeScreenArea(top, bottom, left, right);
    // The result is not needed: after a failure the rectangle is unmoved, and the dependents
    // receive its present corners.
    ApplyOffsets();
    currentWorldRect = WorldCorners(*rectTransform);
    RepositionDependentObjects();
}

// Converts the pixel edges to the scaler's reference units and sets the offsets for the region. It
// returns false with the rectangle untouched when the region is out of range, the scaler is
// missing or the screen has no size.
bool PanelLetterbox::ApplyOffsets() {
    const int region = static_cast<int>(_region);
    if (region < 0 || region > 4) return false;
    const engine::CanvasScaler* scaler = _canvasScaler.get();
    if (!scaler) {
        engine::Debug::LogError("PanelLetterbox " + gameObject().name() + " has no canvas scaler.");
        return false;
    }
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    if (W <= 0 || H <= 0) return false;
    const float RX = scaler->referenceResolution().x;
    const float RY = scaler->referenceResolution().y;
    const float t = static_cast<float>(top), b = static_cast<float>(bottom);
    const float l = static_cast<float>(left), r = static_cast<float>(right);
    // Strip heights in reference units. `t` is the band's lower edge and `b` its upper one, so the lower
    // strip is t high and the upper strip H - b high; taking them the other way round mirrors the band
    // whenever the two insets differ.
    const float lowerStrip = t / H * RY;
    // With H 2000, RY 1000, t 100 and b 1840, lowerStrip is 50 and upperStrip is 80.
    const float upperStrip = (H - b) / H * RY;
    engine::RectTransform& rt = *rectTransform;
    const engine::Vector2 min = rt.offsetMin();
    const engine::Vector2 max = rt.offsetMax();
    switch (_region) {
        // All four sides move inward, which is negative for offsetMax. With W 1000, RX 500, l 40
        // and r 980, the left offset is 20 and the right one -10.
        case Region::Center:
            rt.SetOffsetMax({-(W - r) / W * RX, -upperStrip});
            rt.SetOffsetMin({l / W * RX, lowerStrip});
            break;
        // Only the vertical offsets change. An upperStrip of 80 and RY 1000 raise the lower edge
        // by 920, leaving 80 if the anchors span a height of RY.
        case Region::Top:
            rt.SetOffsetMax({max.x, 0});
            rt.SetOffsetMin({min.x, RY - upperStrip});
            break;
        case Region::Bottom:
            rt.SetOffsetMax({max.x, -(RY - lowerStrip)});
            rt.SetOffsetMin({min.x, 0});
            break;
        // The upper and lower offsets are kept. With l 40, W 1000 and RX 500 the right edge moves
        // in by 480, which leaves a bar 20 wide across a span of RX.
        case Region::Left:
            rt.SetOffsetMax({-(RX - l / W * RX), max.y});
            rt.SetOffsetMin({0, min.y});
            break;
        case Region::Right:
            rt.SetOffsetMax({0, max.y});
            rt.SetOffsetMin({RX - (1 - r / W) * RX, min.y});
            break;
    }
    return true;
}

void PanelLetterbox::RepositionDependentObjects() {
    for (const auto& dependent : dependentObjects)
        if (dependent) dependent->SetCurrentCorners(currentWorldRect);
}
