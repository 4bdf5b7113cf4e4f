// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animator.h"

// The loading screen's row of card pictures: they light one after another, at most one every 0.1 s, up
// to the share of the row that the loading fraction allows.
class LoadingBar : public engine::MonoBehaviour {
  public:
    static constexpr float kCardInterval = 0.1f;

    engine::Template loadingCardPrefab;
    engine::Ref<engine::Animator> screenAnimation;
    int loadingCardIndex = 0;
    int currentLoadTotal = 0;
    std::vector<engine::Ref<engine::GameObject>> loadingCards;

    void SetLoadPercentage(float percent);
    void FinishLoad();
    // Cards whose animator has been switched on.
    int litCount() const;

    void Start() override;

  private:
    engine::Routine Fill();
};
