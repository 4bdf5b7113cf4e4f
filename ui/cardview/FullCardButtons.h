// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/StateMachineBehaviour.h"

class FullCardScroller;

// The viewer's close button, and what runs once the overlay has closed.
class FullCardCloseButtonActions : public engine::MonoBehaviour {
  public:
    engine::AudioSource::Clip _onCloseAudioClip;

    void CloseOverlay();
    void UnloadCardAsset();
    void RefreshOwnedCardsDisplay();
};

// The confirm button of the viewer's un-own question.
class UnscanConfirmButtonActions : public engine::MonoBehaviour {
  public:
    engine::Ref<FullCardScroller> scroller;
    void UnscanCard();
};

// Forwards a click on the owned mark.
class ScanMarkButtonTrigger : public engine::MonoBehaviour, public engine::IPointerClickHandler {
  public:
    engine::Signal<> toggleAction;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// On the closed viewer's state: lets the card images go and returns the animator to idle.
class UnloadCardAsset : public engine::StateMachineBehaviour {
  public:
    static constexpr const char* kIdleState = "fullCard_Idle";
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo) override;
};
