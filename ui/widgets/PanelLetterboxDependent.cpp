// SPDX-License-Identifier: MIT
#include "ui/widgets/PanelLetterboxDependent.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"

namespace {
// Moves an object along with a rectangle by linear interpolation between the rectangle's old and
// new edges. SetBaseCorners stores the reference corners, and each SetCurrentCorners call stores
// the new ones and places the object from its remembered base position. When a controlling
// rectangle is set, its live world corners replace the ones passed in, except that SetBaseCorners
// still stores the passed ones as current.
std::vector<engine::Vector3> WorldCorners(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    return {c.begin(), c.end()};
}

// Where a share of the way between two edges lands on the new edges; an edge pair that had no extent
// gives no share, and the coordinate stays where it is.
float Follow(float position, float baseLow, float baseHigh, float low, float high) {
    // With base edges 0 and 100 and new edges 10 and 60, position 25 is a quarter of the way and
    // lands on 10 + 0.25 * 50 = 22.5.
    const float extent = baseHigh - baseLow;
    if (extent == 0) return position;
    return low + (position - baseLow) / extent * (high - low);
}
}  // namespace

void PanelLetterboxDependent::Start() {
    _baseWorldPosition = transform().position();
}

// NaN in any coordinate marks a base position that has not been captured yet.
bool PanelLetterboxDependent::IsSet(engine::Vector3 v) {
    return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z);
}

// Extra corners are dropped, and missing ones keep their value-initialised state.
PanelLetterboxDependent::Corners PanelLetterboxDependent::Copy(const std::vector<engine::Vector3>& corners) {
    Corners out{};
    for (size_t i = 0; i < out.size() && i < corners.size(); ++i) out[i] = corners[i];
    return out;
}

void PanelLetterboxDependent::SetBaseCorners(const std::vector<engine::Vector3>& corners) {
    // A wrong count is only logged; Copy then takes what fits.
    if (corners.size() != 4)
        engine::Debug::LogError(
            "PanelLetterboxDependent.SetBaseCorners() requires input with exactly 4 values");
    const engine::RectTransform* controlling = controllingRectTransform.get();
    _baseCorners = Copy(controlling ? WorldCorners(*controlling) : corners);
    _currentCorners = Copy(corners);
}

void PanelLetterboxDependent::SetCurrentCorners(const std::vector<engine::Vector3>& corners) {
    const engine::RectTransform* controlling = controllingRectTransform.get();
    if (!controlling && corners.size() != 4)
        engine::Debug::LogError(
            "PanelLetterboxDependent.SetCurrentCorners() requires input with exactly 4 values");
    _currentCorners = Copy(controlling ? WorldCorners(*controlling) : corners);
    // Corners can arrive before Start has run, so the base position is captured here if needed.
    if (!IsSet(_baseWorldPosition)) _baseWorldPosition = transform().position();

    // Placing from the base position, not the present one, keeps repeated calls from accumulating
    // movement.
    const engine::Vector3 p = _baseWorldPosition;
    const Corners& b = _baseCorners;
    const Corners& c = _currentCorners;
    // Corners 0 and 3 give the left and right edges, 0 and 1 the lower and upper ones.
    const float x = Follow(p.x, b[0].x, b[3].x, c[0].x, c[3].x);
    const float y = Follow(p.y, b[0].y, b[1].y, c[0].y, c[1].y);
    engine::Vector3 placed = p;
    switch (region) {
        case Region::Top:
        case Region::Bottom:
            placed.y = y;
            break;
        case Region::Left:
        case Region::Right:
            placed.x = x;
            break;
        case Region::TopLeft:
        case Region::BottomLeft:
        case Region::TopRight:
        case Region::BottomRight:
            placed.x = x;
            placed.y = y;
            break;
    }
    transform().SetPosition(placed);
}
