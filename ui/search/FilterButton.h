// SPDX-License-Identifier: MIT
#pragma once

#include "ui/search/Filter.h"

// A one-shot button: after a click, the next reading finds it active, and only that one.
class FilterButton : public Filter {
  public:
    bool wasSelected = false;

    // Bound to the button's click.
    void WasSelected() { wasSelected = true; }
    void Reset() { wasSelected = false; }

    bool IsFilterActive() override {
        const bool active = wasSelected;
        wasSelected = false;
        return active;
    }

    void OnEnable() override { Reset(); }
};
