// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "content/localization/LocTMP.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/TypeScale.h"

// The pieces the search views share: chips (toggles), buttons and the animation graphs they use.
namespace ui::search::parts {

// The click every press of the search views plays, loaded once.
const engine::AudioSource::Clip& ClickSound();
// A toggle's sounds: the click, on and off.
void ClickingToggle(engine::GameObject& toggle);

// A rectangle of a fixed size hanging from its parent's top-left corner, for layout groups to place.
engine::RectTransform& Cell(const std::string& name, engine::GameObject* parent, engine::Vector2 size);
// A light chip with a label that turns accent-coloured while on; it plays no sound of its own but
// carries the press component that lets code change it quietly.
engine::Toggle& Chip(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                     const std::string& labelKey);
// A button in ink with a light label (or the accent, for the main action).
engine::Button& TextButton(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                           const std::string& labelKey, bool main = false);
// A left-aligned label of a step of the type scale.
content::LocTMP& Caption(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                         const std::string& key, ui::kit::TextStyle style, engine::Color color);

// The bool "Open" shows the object's child named "Panel", and its absence hides it.
std::shared_ptr<const engine::AnimatorController> PopupController();
// The bool "Active" (on from the start) shows the slot; off, it is see-through.
std::shared_ptr<const engine::AnimatorController> RevealController();

}  // namespace ui::search::parts
