// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/data/DataRowWrapper.h"
#include "engine/object/Component.h"

// What the card grid asks of the set view's goal bar, which sits in a later area: the set view's
// controller implements it and registers itself while it lives.
class GoalBarLink {
  public:
    virtual ~GoalBarLink() = default;
    // The goal bar is on screen: owned-toggle changes move it.
    virtual bool IsGoalBarShown() const = 0;
    // The card is owned now, or no longer: the bar moves when the card is among those it counts.
    virtual void UpdateCurrGoalProgress(bool acquired, const catalogue::DataRowWrapper& card) = 0;
    // The cards the current goal counts in the set; above 0 the grid's empty text says the filter
    // found none of them.
    virtual int GoalTotal() const = 0;

    // The registered goal bar, none once its component is gone.
    static GoalBarLink* Current();
    static void Register(engine::Component& owner, GoalBarLink& link);
    static void Unregister(const GoalBarLink& link);
};
