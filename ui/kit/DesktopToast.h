// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Text.h"

// The desktop's on-screen toast: a short message in a band near the bottom of the screen, above every
// other canvas, gone after a couple of seconds. A new message replaces the one shown.
class DesktopToast : public engine::MonoBehaviour {
  public:
    static constexpr float kShownSeconds = 2;

    // Registered as the device toast's presenter while a bridge lives.
    static void Show(const std::string& message);

    const std::string& message() const;

  private:
    static DesktopToast& Make();
    engine::Routine HideLater();

    static inline engine::Ref<DesktopToast> current_;
    engine::Ref<engine::Text> text_;
    engine::RoutineHandle hide_;
};
