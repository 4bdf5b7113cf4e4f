// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Declares the overlay's animation component, whose references and lists are filled from outside.
// SaveUIState and ShowAllUI share two saved lists that match canvasGroups and buttons by position,
// so those must not be reordered between the calls. The coroutines do the gradual work, and the
// void methods start them or make immediate changes. The zoom card is held only by reference, so
// naming its class is enough here.
class PinchToZoomScanCard;

// The scan result overlay's layout animations: its height when the alternatives open and close, the
// fades of its parts, and hiding and restoring its controls around zooming the card.
class CardScanAnimation : public engine::MonoBehaviour {
  public:
    static constexpr float kHeightTweenTime = 0.5f;
    static constexpr float kUiFadeTime = 0.25f;
    // Positions in canvasGroups that the code filling the list must respect. The message bar at 7
    // needs at least eight entries; with fewer, its fades do nothing.
    static constexpr int kSetInfoGroup = 0;
    static constexpr int kMessageBarGroup = 7;

    // References may be left empty; the methods test them and skip the part concerned.
    engine::Ref<PinchToZoomScanCard> pinchZoom;
    std::vector<engine::Ref<engine::CanvasGroup>> canvasGroups;
    engine::Ref<engine::Image> dividerLine;
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::RectTransform> target_obj;
    // Maps the elapsed share of the tween to the share of the height change. A replacement should
    // end at 1, or the height jumps when the exact target is set.
    engine::AnimationCurve animCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::CanvasGroup> tarvishUI;
    engine::Ref<engine::GameObject> unlockBar;
    engine::Ref<engine::Button> resizeButton;
    // Read only at the moment IsTarvishUnlocked is called, so it must be set before that.
    bool isFirstScan = false;
    // Matches canvasGroups by position; exactly 1 means the group is to be shown again.
    std::vector<float> canvasStartAlpha;
    std::vector<bool> buttonStates;
    // White until Start copies the divider's colour; fades replace its alpha with 0 or 1.
    engine::Color initColor = engine::Color::white();

    void SaveUIState();
    void HideAllUI();
    void ShowAllUI();
    void SetSizeDeltaY(float amount);
    void ChangeSizeDeltaY(float amount);
    void ChangeSizeDeltaYALT(float amount);
    void DisablePinchZoom();
    void EnablePinchZoom();
    void FadeInTarvishUI(float duration);
    void FadeOutTarvishUI(float duration);
    void FadeInSetInfo(float duration) { StartRoutine(FadeCanvas(kSetInfoGroup, true, duration)); }
    void FadeOutSetInfo(float duration) { StartRoutine(FadeCanvas(kSetInfoGroup, false, duration)); }
    void FadeInMessageBar(float duration) { StartRoutine(FadeCanvas(kMessageBarGroup, true, duration)); }
    void FadeOutMessageBar(float duration) { StartRoutine(FadeCanvas(kMessageBarGroup, false, duration)); }
    void IsTarvishUnlocked();

    engine::Routine ChangeSizeDeltaYCoroutine(float amount, bool enablePinchZoom);
    engine::Routine FadeCanvas(int canvasIdx, bool isVisible, float duration);
    engine::Routine FadeImage(engine::Ref<engine::Image> image, bool isVisible, float duration);
    engine::Routine FadeTarvish(float duration, float endValue);

    void Start() override;
    void OnEnable() override;

  private:
    void PivotTop();
};
