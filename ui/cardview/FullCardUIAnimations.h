// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

// The full card overlay's intro, outro and control fades, driven by the overlay's animation events and
// by the pinch zoom.
class FullCardUIAnimations : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::RawImage> cardImg;
    engine::Ref<engine::RectTransform> middleCard;
    std::vector<engine::Ref<engine::CanvasGroup>> fadeObjs;
    engine::AnimationCurve slowIn = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> resizeBtn;
    // The material is shared and read-only here, so other images can use it at the same time.
    std::shared_ptr<const engine::Material> cardMat;

    static constexpr float kIntroTime = 0.25f;
    static constexpr float kOutroTime = 0.16f;
    static constexpr float kFadeInTime = 0.25f;
    static constexpr float kFadeOutTime = 0.16f;
    static constexpr float kMaterialDelay = 0.39f;

    void OnEnable() override;
    // PinchToZoom::ToggleUI calls this right after the matching fade: off when a pinch or a
    // lifting tap begins, on when the image starts back to rest.
    void SetCloseBtnActive(bool isOn);
    void FullCardIntro();
    void FullCardOutro();
    // May be called while the controls already show: PinchToZoom::ReturnToDefault leads here even
    // if nothing was faded out before.
    void FadeInObjs();
    void FadeOutObjs();
    void AddMaterialOverTime();
    void RemoveCardMaterial();

  private:
    engine::Routine Intro();
    engine::Routine Outro();
    // The group is taken by value because a routine outlives the call that made it, and a
    // reference could dangle across a wait.
    engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float to, float duration);
    engine::Routine RestoreMaterial();
    engine::CanvasGroup* MiddleGroup() const;
};
