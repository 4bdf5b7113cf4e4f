// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// Holds three groups of hit-spot objects for the screens that place them; it has no behaviour of its own.
class HitSpotController : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> hitSpots_group1;
    std::vector<engine::Ref<engine::GameObject>> hitSpots_group2;
    std::vector<engine::Ref<engine::GameObject>> hitSpots_group3;
};
