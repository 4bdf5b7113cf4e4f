// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/ButtonInfo.h"

class ConfirmDialog;

// What the overlay host pauses while an overlay is open: the featured carousel fills it in.
class PausableScroller {
  public:
    virtual ~PausableScroller() = default;
    virtual void PauseScroll() = 0;
    virtual void ResumeScroll() = 0;
};

// The overlay host of the content scene: at most one overlay panel open, the input blocker, and the
// confirm dialogs above them.
class OverlayManager : public MonoSingleton<OverlayManager> {
  public:
    std::vector<engine::Ref<engine::Animator>> overlay;
    engine::Ref<engine::RectTransform> SSCCanvas;
    engine::Ref<engine::Animator> goalsOverlay;
    // A component that is also a PausableScroller; none until the carousel exists.
    engine::Ref<engine::MonoBehaviour> featuredCardScroller;
    engine::Template confirmDialog;
    engine::Ref<engine::GameObject> inputBlocker;
    engine::Ref<engine::Animator> currentOverlay;
    engine::AudioSource::Clip _onShowAudioClip;

    void OpenOverlay(engine::Animator& overlayAnim);
    void OpenOverlay(int overlayIndex);
    void CloseOverlay();
    ConfirmDialog* OpenDialog(const std::vector<std::string>& dialogtxt,
                              const std::vector<ButtonInfo>& buttonInfos);
    void SetInputBlocker(bool isOn);

  private:
    PausableScroller* ActiveScroller() const;
};
