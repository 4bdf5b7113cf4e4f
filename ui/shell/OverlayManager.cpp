// SPDX-License-Identifier: MIT
#include "ui/shell/OverlayManager.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/ConfirmDialog.h"

// Opens and closes animated overlay panels through their "Open" parameter, with currentOverlay
// remembering which one to close. Opening a second panel closes the first without resuming the
// carousel in between; only CloseOverlay resumes it. Confirm dialogs are made apart from that
// state, so one can stand above an open panel.
PausableScroller* OverlayManager::ActiveScroller() const {
    engine::MonoBehaviour* scroller = featuredCardScroller.get();
    if (!scroller || !scroller->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PausableScroller*>(scroller);
}

void OverlayManager::OpenOverlay(engine::Animator& overlayAnim) {
    if (engine::Animator* open = currentOverlay.get()) {
        // Opening the panel that is already open ends here, so the clip is not played again.
        if (open == &overlayAnim) return;
        open->SetBool("Open", false);
    }
    if (PausableScroller* scroller = ActiveScroller()) scroller->PauseScroll();
    if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onShowAudioClip);
    overlayAnim.SetBool("Open", true);
    currentOverlay = &overlayAnim;
}

void OverlayManager::OpenOverlay(int overlayIndex) {
    // The range tests come first so that a bad index never reaches overlay[overlayIndex]; an empty
    // slot is refused as well.
    if (overlayIndex < 0 || overlayIndex >= static_cast<int>(overlay.size()) || !overlay[overlayIndex]) {
        engine::Debug::LogError("OverlayManager has no overlay " + std::to_string(overlayIndex));
        return;
    }
    OpenOverlay(*overlay[overlayIndex]);
}

void OverlayManager::CloseOverlay() {
    // With no panel open this still goes on to resume the scroller, so pause and resume calls need
    // not pair up.
    if (engine::Animator* open = currentOverlay.get()) open->SetBool("Open", false);
    currentOverlay.reset();
    if (PausableScroller* scroller = ActiveScroller()) scroller->ResumeScroll();
}

ConfirmDialog* OverlayManager::OpenDialog(const std::vector<std::string>& dialogtxt,
                                          const std::vector<ButtonInfo>& buttonInfos) {
    engine::GameObject* made = engine::Instantiate(confirmDialog, &gameObject());
    ConfirmDialog* dialog = made ? made->GetComponent<ConfirmDialog>() : nullptr;
    if (!dialog) {
        engine::Debug::LogError("OverlayManager: the dialog template has no ConfirmDialog");
        return nullptr;
    }
    dialog->SetupDialog(dialogtxt, buttonInfos, false);
    return dialog;
}

void OverlayManager::SetInputBlocker(bool isOn) {
    if (engine::GameObject* blocker = inputBlocker.get()) blocker->SetActive(isOn);
}
