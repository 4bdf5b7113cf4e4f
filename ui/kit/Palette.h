// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Math.h"

// The colours every screen is drawn in.
namespace ui::kit {

// The dark navy ground, and the text and buttons on light panels.
inline constexpr engine::Color kInk{0.12f, 0.12f, 0.16f, 1};
// Panels, and the text on the ground and on buttons.
inline constexpr engine::Color kPaper{0.96f, 0.95f, 0.92f, 1};
// Progress and selection.
inline constexpr engine::Color kAccent{0.95f, 0.72f, 0.18f, 1};
// Something waiting its turn, such as a loading card not yet lit.
inline constexpr engine::Color kIdle{0.3f, 0.3f, 0.34f, 1};
// Laid over what a dialog or popup holds back.
inline constexpr engine::Color kScrim{0, 0, 0, 0.6f};
inline constexpr engine::Color kDeepScrim{0, 0, 0, 0.7f};

}  // namespace ui::kit
