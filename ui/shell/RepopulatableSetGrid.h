// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What the screen stack asks of a grid of set buttons after owned cards change. The browse screens'
// set grid implements it on its component, so the shell needs nothing of them.
class RepopulatableSetGrid {
  public:
    virtual ~RepopulatableSetGrid() = default;
    // Destroys the grid's set buttons and makes them again.
    virtual void Repopulate() = 0;
    virtual void SetSeriesId(const std::string& id) = 0;
};
