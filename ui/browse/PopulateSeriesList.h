// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/World.h"

// The browse tab's list of series: one expandable header with its set grid per series, made once when
// the list starts.
class PopulateSeriesList : public engine::Component {
  public:
    engine::Template expandableSetPrefab;

    void Start() override;
};
