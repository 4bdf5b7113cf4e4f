// SPDX-License-Identifier: MIT
#include "ui/browse/GoalButtonActions.h"

#include "catalogue/manager/GoalsManager.h"
#include "ui/browse/SetViewManager.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/OverlayManager.h"

// Connects a goal entry's button to its click sound and passes a chosen goal on to the set view.
// The listener is added at start and removed on destruction, with its id kept in between. The
// remaining actions reach the view and the overlays through their instances and do nothing when
// these are absent.
void GoalButtonActions::Start() {
    _myButton = GetComponent<engine::Button>();
    if (!_myButton) return;
    engine::Ref<GoalButtonActions> self(this);
    _onButtonClicked = _myButton->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

void GoalButtonActions::OnDestroy() {
    if (_myButton && _onButtonClicked) _myButton->onClick.RemoveListener(_onButtonClicked);
}

void GoalButtonActions::OnButtonClicked() {
    if (_onClickedAudioClip)
        if (SFXManager* sfx = SFXManager::instance()) sfx->Play(_onClickedAudioClip);
}

void GoalButtonActions::SetGoalDisplay(const std::string& goalInfoName) {
    auto* goals = catalogue::GoalsManager::instance();
    auto goal = goals ? goals->GetGoal(goalInfoName) : nullptr;
    SetViewManager* view = SetViewManager::instance();
    if (!view) return;
    // An unknown name gives a null goal, which is still passed on and so replaces the previous
    // one.
    view->SetCurGoal(goal);
    if (view->goalDisplay) view->goalDisplay->SetGoalDisplay(goal);
}

void GoalButtonActions::CloseOverlay() {
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
}

void GoalButtonActions::SetNoResultsText() {
    if (SetViewManager* view = SetViewManager::instance()) view->SetNoResultsText();
}
