// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

// A section whose content opens and closes by animating its height; opening asks the scroll view above
// to bring it to the screen centre.
class ExpandableTab : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> expandedObject;
    float initialHeight = 120;
    float finalHeight = 0;
    float duration = 0.5f;
    // Its bool "Open" follows the section.
    engine::Ref<engine::Animator> arrow;
    // Progress to the share of the way from initialHeight to finalHeight; closing runs from 1 to 0.
    engine::AnimationCurve openCurve;
    engine::AnimationCurve closeCurve;
    bool isOpen = false;
    bool inTransition = false;
    engine::AudioSource::Clip _onExpandAudioClip;
    engine::AudioSource::Clip _onColapseAudioClip;

    // Ignored while a change is under way.
    void ToggleMenu();
    bool IsOpen() const { return isOpen; }

    void OnEnable() override;

  private:
    // On the routine host, so that it finishes while the section is hidden; it holds no reference that
    // could dangle and ends once its rectangle has gone.
    static engine::Routine AnimateHeight(engine::Ref<ExpandableTab> tab,
                                         engine::Ref<engine::RectTransform> rect,
                                         engine::AnimationCurve curve, float from, float to, float duration);
    void Play(const engine::AudioSource::Clip& clip) const;
};
