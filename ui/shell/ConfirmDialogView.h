// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "ui/kit/TypeScale.h"

namespace ui::shell {

inline constexpr const char* kConfirmDialogTemplate = "ConfirmDialog";
inline constexpr const char* kDialogButtonTemplate = "DialogButton";
// The panel sits in the middle of whatever the dialog covers.
inline constexpr engine::Vector2 kDialogPanelSize{kit::Space(56), kit::Space(38)};

// A confirm dialog that covers its parent with a scrim, its panel in the middle; its buttons are made
// from kDialogButtonTemplate when it is set up.
void BuildConfirmDialog(engine::GameObject& root);
// One dialog button, its label hidden until the dialog gives it a text.
void BuildDialogButton(engine::GameObject& root);

}  // namespace ui::shell
