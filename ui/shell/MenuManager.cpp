// SPDX-License-Identifier: MIT
#include "ui/shell/MenuManager.h"

#include "engine/device/Permissions.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/shell/NavBarManager.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/RepopulatableSetGrid.h"

namespace {

// Scales width and height alike and keeps depth at 1.
void SetScale(MenuInfo& screen, float s) {
    screen.transform().SetLocalScale({s, s, 1});
}

}  // namespace

// Hides every screen before opening the default one, so that only the default is faded in. The
// grids are collected after that, inactive children included.
void MenuManager::Start() {
    for (const auto& menu : menus) {
        if (!menu) continue;
        menu->gameObject().SetActive(false);
        // Fade starts from the alpha it finds, so a screen must be at 0 here for its first fade-in
        // to run the full way.
        if (auto* group = menu->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    }
    if (engine::GameObject* area = slideBack.get()) area->SetActive(false);
    if (MenuInfo* first = defaultMenu.get()) SetMenu(*first);
    UpdateBackButtonVisibility();
    setGrids.clear();
    for (engine::Component* c : GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<RepopulatableSetGrid*>(c)) setGrids.emplace_back(c);
    StartRoutine(RequestCameraAuth());
}

// Switches to a screen without remembering the one being left; GoToSubmenu and MenuBack keep the
// stack around this call. The leaving and the arriving screen each get their own fade, running at
// the same time.
void MenuManager::SetMenu(MenuInfo& newMenu) {
    // Asking for the current screen again must not start a fade-out and a fade-in on the same
    // object.
    if (currentMenu == &newMenu) return;
    if (newMenu.isBaseLevel) {
        if (bgImage) bgImage->SetSprite(nullptr);
        menuStack.clear();
    }
    if (menuTitle) menuTitle->SetTextByID(newMenu.menuTitle);
    if (engine::Image* bg = bgImage.get()) {
        // A screen without a picture only changes the tint. One with a picture sets the tint to
        // white, so that the default colour does not stain it.
        if (!newMenu.bgImage) {
            bg->SetColor(bgDefaultColor);
        } else {
            bg->SetSprite(newMenu.bgImage);
            bg->SetColor(engine::Color::white());
        }
    }
    if (bgImageDarken) bgImageDarken->SetEnabled(newMenu.darkenBG);
    if (default_BG) default_BG->SetActive(!newMenu.darkenBG);
    // Must run before currentMenu is overwritten below. At start-up there is no current screen and
    // only the fade-in runs.
    if (MenuInfo* leaving = currentMenu.get()) StartFade(*leaving, FadeOutMenu(leaving));
    StartFade(newMenu, FadeInMenu(&newMenu));
    currentMenu = &newMenu;
    // Back navigation can return to a tab's screen; the tab bar then shows that tab, as it does when the
    // tab itself is pressed.
    if (NavBarManager* bar = NavBarManager::instance()) {
        if (&newMenu == searchMenu.get()) bar->UpdateTabs(NavBarManager::kSearchTab);
        if (&newMenu == browseMenu.get()) bar->UpdateTabs(NavBarManager::kBrowseTab);
        if (&newMenu == scanMenu.get()) bar->UpdateTabs(NavBarManager::kScanTab);
    }
}

void MenuManager::GoToSubmenu(MenuInfo& newMenu) {
    if (currentMenu == &newMenu) return;
    // Stacked before SetMenu replaces currentMenu. If the new screen is a base level, SetMenu
    // empties the stack again, this entry included.
    if (currentMenu) menuStack.push_back(currentMenu);
    temp_scaleOutValue = forward_scaleInValue;
    temp_scaleInValue = forward_scaleOutValue;
    SetMenu(newMenu);
    UpdateBackButtonVisibility();
}

void MenuManager::MenuBack() {
    // Screens destroyed since they were stacked are skipped.
    while (!menuStack.empty() && !menuStack.back()) menuStack.pop_back();
    if (menuStack.empty()) return;
    // Set before SetMenu starts the fades, which read both values.
    temp_scaleOutValue = back_scaleOutValue;
    temp_scaleInValue = back_scaleInValue;
    if (OverlayManager* overlays = OverlayManager::instance()) overlays->CloseOverlay();
    // A copy, because pop_back destroys the stack's own entry. It is popped before SetMenu, so the
    // screen returned to is not also its own way back.
    engine::Ref<MenuInfo> previous = menuStack.back();
    menuStack.pop_back();
    SetMenu(*previous);
    UpdateBackButtonVisibility();
}

// The button and the slide area follow the stack, so this has to be called after the stack has
// changed.
void MenuManager::UpdateBackButtonVisibility() {
    const bool canGoBack = !menuStack.empty();
    if (engine::GameObject* button = backButton.get()) button->SetActive(canGoBack);
    if (engine::GameObject* area = slideBack.get()) area->SetActive(canGoBack);
}

void MenuManager::RepopulateSetButtons() {
    // The browse list makes its grids when it starts, after this manager has: they are found now, and
    // each keeps the series it was made for.
    setGrids.clear();
    for (engine::Component* c : GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<RepopulatableSetGrid*>(c)) setGrids.emplace_back(c);
    // The list holds plain component references, so each is cast again; one destroyed in the
    // meantime gives null and is skipped.
    for (const auto& component : setGrids)
        if (auto* grid = dynamic_cast<RepopulatableSetGrid*>(component.get())) grid->Repopulate();
}

void MenuManager::StartFade(MenuInfo& screen, engine::Routine fade) {
    // The first fade of a screen creates an empty handle here, so there is nothing to stop.
    engine::RoutineHandle& running = fades_[screen.GetInstanceID()];
    if (running) StopRoutine(running);
    running = StartRoutine(std::move(fade));
}

engine::Routine MenuManager::FadeOutMenu(engine::Ref<MenuInfo> screen) {
    return Fade(std::move(screen), false);
}

engine::Routine MenuManager::FadeInMenu(engine::Ref<MenuInfo> screen) {
    return Fade(std::move(screen), true);
}

// Drives alpha and scale of one screen until its duration is over. It holds a Ref and tests it
// again after each wait, because the screen may be destroyed while the routine is suspended.
engine::Routine MenuManager::Fade(engine::Ref<MenuInfo> screen, bool in) {
    if (!screen) co_return;
    if (in) {
        // On at once, shown once the leaving screen has faded.
        screen->gameObject().SetActive(true);
        // This wait matches the fade-out of the leaving screen, which starts together with this
        // routine; with both durations at 1, the change takes about two seconds.
        co_await engine::Seconds{fadeOutDuration};
        if (!screen) co_return;
    }
    engine::Ref<engine::CanvasGroup> group(screen->GetComponent<engine::CanvasGroup>());
    // From where a fade cut short left it: normally 1 going out and 0 coming in.
    const float from = group ? group->alpha() : (in ? 0.f : 1.f);
    const float to = in ? 1.f : 0.f;
    float elapsed = 0;
    while (screen) {
        elapsed += engine::Time::smoothDeltaTime();
        const float duration = in ? fadeInDuration : fadeOutDuration;
        // A duration of 0 gives k = 1 at once, avoiding a division by zero, and the fade ends in
        // its first step.
        const float k = duration > 0 ? engine::Mathf::Clamp01(elapsed / duration) : 1;
        // For example, a quarter of the way through, a fade-in from 0 has alpha 0.25 and a
        // fade-out from 1 has 0.75. Without a canvas group only the scale changes.
        if (group) group->SetAlpha(engine::Mathf::Lerp(from, to, k));
        // Unlike alpha, the scale does not resume from where an earlier fade stopped. Coming in
        // from 0.8 it is 0.85 at k = 0.25, and it ends at 1.
        SetScale(*screen, in ? engine::Mathf::Lerp(temp_scaleInValue, 1, k)
                             : engine::Mathf::Lerp(1, temp_scaleOutValue, k));
        if (elapsed >= duration) {
            if (in && group) group->SetAlpha(1);
            // A leaving screen stays active until its last step, or its fade would not be seen.
            if (!in) screen->gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine MenuManager::RequestCameraAuth() {
    // The desktop answers at once; the answer is not used here, the scan screen asks again.
    (void)engine::Permissions::RequestCameraPermission();
    // Puts a frame between the two requests.
    co_await engine::NextFrame{};
    (void)engine::Permissions::RequestCameraPermission();
}
