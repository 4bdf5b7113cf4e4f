// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardButtons.h"

#include "engine/object/GameObject.h"
#include "ui/cardview/FullCardOverlayManager.h"
#include "ui/cardview/FullCardScroller.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/OverlayManager.h"

// Passes presses and animator states of the full card viewer on to the objects that act on them.
// Closing has two stages: CloseOverlay plays the sound and asks for the overlay to close, and the
// images are let go only when the animator enters the state that carries UnloadCardAsset.
void FullCardCloseButtonActions::CloseOverlay() {
    if (_onCloseAudioClip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onCloseAudioClip);
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
}

void FullCardCloseButtonActions::UnloadCardAsset() {
    FullCardOverlayManager* viewer = FullCardOverlayManager::instance();
    if (!viewer) return;
    if (viewer->cardImage) viewer->cardImage->SetTexture(nullptr);
    if (viewer->fullCardScroller) viewer->fullCardScroller->UnloadFullCards();
}

void FullCardCloseButtonActions::RefreshOwnedCardsDisplay() {
    if (FullCardOverlayManager* viewer = FullCardOverlayManager::instance())
        viewer->RefreshScrollerOwnedCardsDisplay();
}

void UnscanConfirmButtonActions::UnscanCard() {
    if (scroller) scroller->ToggleCurrentCardScan();
}

void ScanMarkButtonTrigger::OnPointerClick(engine::PointerEventData&) {
    toggleAction.Invoke();
}

void UnloadCardAsset::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // The search includes inactive objects, because the closed state hides the overlay's children
    // before this runs.
    if (auto* close = animator.gameObject().GetComponentInChildren<FullCardCloseButtonActions>(true))
        close->UnloadCardAsset();
    // The closed state has no transition of its own, so this call is its way back to idle.
    animator.Play(kIdleState);
}
