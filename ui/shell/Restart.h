// SPDX-License-Identifier: MIT
#pragma once

#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

inline constexpr const char* kRestartScene = "RestartScene";
inline constexpr const char* kRestartCamera = "RestartCamera";

// Loads the restart scene, which brings the app up again from the boot scene.
class RestartGame : public engine::MonoBehaviour {
  public:
    void ButtonRestartGame();
    // The same from anywhere (dialogs, the language picker).
    static void LoadRestartScene();
};

// Lives in the restart scene: clears every package and object of the earlier run, then loads the boot
// scene again.
class RestartGameClearCache : public engine::MonoBehaviour {
  public:
    // The scene started once clearing is done.
    std::string bootScene = "Initialization";

    void Start() override;

  private:
    engine::Routine ClearAndRestart();
};

// The help button of the browse screens.
class HelpButtonActions : public engine::MonoBehaviour {
  public:
    void HelpButtonTapped();
};
