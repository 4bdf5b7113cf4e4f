// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace engine {

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge, Rectangle };

// The region a particle emitter spawns in: a shape, its radius (circles, spheres, edges: an edge runs
// a radius to either side of the centre) and its scale (boxes, rectangles).
struct ParticleShapeModule {
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    Vector3 scale{1, 1, 1};
};

// A particle emitter's settings. Only the emission shape is kept; nothing is simulated or drawn.
class ParticleSystem : public Component {
  public:
    ParticleShapeModule& shape() { return shape_; }
    const ParticleShapeModule& shape() const { return shape_; }

  private:
    ParticleShapeModule shape_;
};

}  // namespace engine
