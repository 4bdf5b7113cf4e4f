// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <vector>

#include "content/localization/LocTMP.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "ui/shell/MenuInfo.h"

class RepopulatableSetGrid;

// The shell's screen stack: shows one screen at a time under the title bar, keeps the screens to go
// back to, sets the title and the background, and fades and scales every change.
class MenuManager : public MonoSingleton<MenuManager> {
  public:
    std::vector<engine::Ref<MenuInfo>> menus;
    engine::Ref<content::LocTMP> menuTitle;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> slideBack;
    engine::Ref<MenuInfo> defaultMenu;
    engine::Ref<MenuInfo> searchMenu;
    engine::Ref<MenuInfo> browseMenu;
    engine::Ref<MenuInfo> scanMenu;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::GameObject> default_BG;
    engine::Color bgDefaultColor{0.09f, 0.12f, 0.22f, 1};
    engine::Ref<engine::Image> bgImageDarken;
    float fadeOutDuration = 1;
    float fadeInDuration = 1;
    float forward_scaleOutValue = 1;
    float forward_scaleInValue = 1;
    float back_scaleOutValue = 1;
    float back_scaleInValue = 1;
    float temp_scaleOutValue = 1;
    float temp_scaleInValue = 1;
    engine::Ref<MenuInfo> currentMenu;
    std::vector<engine::Ref<MenuInfo>> menuStack;
    // Components that are RepopulatableSetGrids, found again each time the set buttons are remade.
    std::vector<engine::Ref<engine::Component>> setGrids;

    void SetMenu(MenuInfo& newMenu);
    void GoToSubmenu(MenuInfo& newMenu);
    // With nothing to go back to, nothing happens.
    void MenuBack();
    MenuInfo* GetCurrentMenu() const { return currentMenu.get(); }
    void UpdateBackButtonVisibility();
    void RepopulateSetButtons();

    engine::Routine FadeOutMenu(engine::Ref<MenuInfo> screen);
    engine::Routine FadeInMenu(engine::Ref<MenuInfo> screen);
    engine::Routine RequestCameraAuth();

    void Start() override;

  private:
    // One fade per screen: a new one stops the one still running, so a quick way back cannot leave the
    // screen hidden by its earlier fade-out.
    void StartFade(MenuInfo& screen, engine::Routine fade);
    // The fade both ways; the transition scales are read at every step.
    engine::Routine Fade(engine::Ref<MenuInfo> screen, bool in);
    std::map<int, engine::RoutineHandle> fades_;
};
