// SPDX-License-Identifier: MIT
#include "ui/cardview/UnlockedArtBar.h"

#include "engine/object/GameObject.h"

namespace {
// Reveals a notice text one UTF-8 character at a time. The whole text stays in fullText_, while
// the label gets a prefix that FirstCharacters cuts only before a byte that starts a character, so
// none is split.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t UnlockedArtBar::CharacterCount(const std::string& text) {
    size_t n = 0;
    for (const char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// For the bytes C3 A9 21 and a count of 1, the cut falls at index 2, after both bytes of the first
// character. A count at or beyond the length returns the whole text.
std::string UnlockedArtBar::FirstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void UnlockedArtBar::Awake() {
    if (!m_animator) m_animator = gameObject().GetComponent<engine::Animator>();
    // Read before the label is blanked below; a text already given through SetText wins.
    if (m_text && fullText_.empty()) fullText_ = m_text->text();
    ShowCharacters(0);
}

void UnlockedArtBar::OnDisable() {
    if (m_animator) m_animator->gameObject().SetActive(false);
    ShowCharacters(0);
}

void UnlockedArtBar::ActivateAnimation() {
    if (m_animator) m_animator->gameObject().SetActive(true);
}

void UnlockedArtBar::DeactivateAnimation() {
    if (m_animator) m_animator->gameObject().SetActive(false);
}

void UnlockedArtBar::SetText(std::string text) {
    fullText_ = std::move(text);
    ShowCharacters(0);
}

void UnlockedArtBar::ShowCharacters(size_t count) {
    if (m_text) m_text->SetText(FirstCharacters(fullText_, count));
}

void UnlockedArtBar::TextReveal() {
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal());
}

engine::Routine UnlockedArtBar::Reveal() {
    const size_t n = CharacterCount(fullText_);
    // Starts from the empty label and includes the full text, so three characters take four steps.
    for (size_t k = 0; k <= n; ++k) {
        ShowCharacters(k);
        co_await engine::Seconds{textRevealSpeed};
    }
}
