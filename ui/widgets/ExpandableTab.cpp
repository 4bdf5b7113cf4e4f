// SPDX-License-Identifier: MIT
#include "ui/widgets/ExpandableTab.h"

#include "core/coroutines/AnywhereCoroutine.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "ui/kit/SFXManager.h"
#include "ui/widgets/ScrollContentCenterer.h"

// Opens and closes a section by animating the height of its content. ToggleMenu flips isOpen at
// once and hands the movement to AnywhereCoroutine, and inTransition turns further calls away
// until AnimateHeight clears it. Each enabling sets the arrow again from isOpen.
void ExpandableTab::OnEnable() {
    if (arrow) arrow->SetBool("Open", isOpen);
}

void ExpandableTab::ToggleMenu() {
    if (inTransition) return;
    inTransition = true;
    // This comes before isOpen flips, so the curve is chosen by the old state: an open section
    // takes closeCurve.
    AnywhereCoroutine::Instance()->Run(AnimateHeight(this, expandedObject, isOpen ? closeCurve : openCurve,
                                                     initialHeight, finalHeight, duration));
    if (arrow) arrow->SetBool("Open", !isOpen);
    isOpen = !isOpen;
    if (!isOpen) {
        Play(_onColapseAudioClip);
        return;
    }
    auto* parentRect = dynamic_cast<engine::RectTransform*>(transform().parent());
    for (ScrollContentCenterer* centerer : gameObject().GetComponentsInParent<ScrollContentCenterer>())
        centerer->AdjustPivotToCenterChild(parentRect);
    Play(_onExpandAudioClip);
}

void ExpandableTab::Play(const engine::AudioSource::Clip& clip) const {
    if (!clip) return;
    if (SFXManager* sfx = SFXManager::instance()) sfx->Play(clip);
}

engine::Routine ExpandableTab::AnimateHeight(engine::Ref<ExpandableTab> tab,
                                             engine::Ref<engine::RectTransform> rect,
                                             engine::AnimationCurve curve, float from, float to,
                                             float duration) {
    // From 120 to 520, a curve value of 0.25 gives a height of 220. The width is read anew each
    // time, so a change made meanwhile is kept.
    auto setHeight = [&](float progress) {
        const float width = rect->sizeDelta().x;
        rect->SetSizeDelta({width, engine::Mathf::Lerp(from, to, curve.Evaluate(progress))});
    };
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        if (!rect) break;
        setHeight(t / duration);
        co_await engine::NextFrame{};
    }
    if (rect) setHeight(1);
    // Reached also when the rectangle has gone, so the section does not stay locked.
    if (tab) tab->inTransition = false;
}
