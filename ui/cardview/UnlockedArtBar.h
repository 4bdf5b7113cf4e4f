// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

// A notice bar whose text appears one character at a time.
class UnlockedArtBar : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Text> m_text;
    float textRevealSpeed = 0.1f;
    engine::Ref<engine::Animator> m_animator;

    void Awake() override;
    void OnDisable() override;
    void ActivateAnimation();
    void DeactivateAnimation();
    void TextReveal();
    // The whole text the reveal works through; what the label shows is its first characters.
    void SetText(std::string text);
    static std::string FirstCharacters(const std::string& text, size_t count);
    static size_t CharacterCount(const std::string& text);

  private:
    engine::Routine Reveal();
    void ShowCharacters(size_t count);
    std::string fullText_;
    engine::RoutineHandle reveal_;
};
