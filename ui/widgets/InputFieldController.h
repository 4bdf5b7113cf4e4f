// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/InputField.h"

// The search field's clear button and placeholder: the button shows while there is text.
class InputFieldController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::GameObject> placeholderText;

    void ResetText();
    void EvaulateString();
    // Empties the field and keeps the focus on it.
    void ClearText();

    void Start() override { tmpInputField = GetComponent<engine::InputField>(); }
    void OnDisable() override { ResetText(); }

  private:
    engine::Ref<engine::InputField> tmpInputField;
};
