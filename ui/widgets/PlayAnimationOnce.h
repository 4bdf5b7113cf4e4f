// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"

// Sets the animator flag "Play" once, a delay after it starts; enabling clears it first.
class PlayAnimationOnce : public engine::MonoBehaviour {
  public:
    float delay = 0;
    bool hasPlayed = false;

    void Awake() override { m_animator = GetComponent<engine::Animator>(); }
    void OnEnable() override;
    void Start() override;

  private:
    engine::Routine PlayAfterDelay();
    engine::Ref<engine::Animator> m_animator;
};
