// SPDX-License-Identifier: MIT
#include "app/boot/LoadingBar.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

// Turns a loading fraction into an index limit that a timed routine follows. Start fills the row
// and launches Fill, which switches on card animators in order while loadingCardIndex has not
// passed currentLoadTotal. Both count in cards, so a fraction set before Start has made the row
// gives 0.
void LoadingBar::SetLoadPercentage(float percent) {
    currentLoadTotal = static_cast<int>(static_cast<float>(loadingCards.size()) * percent);
}

void LoadingBar::FinishLoad() {
    if (engine::Animator* animator = screenAnimation.get()) animator->SetTrigger("Complete");
}

int LoadingBar::litCount() const {
    int lit = 0;
    for (const auto& card : loadingCards)
        if (card)
            if (auto* animator = card->GetComponent<engine::Animator>(); animator && animator->enabled())
                ++lit;
    return lit;
}

void LoadingBar::Start() {
    engine::GameObject* first = engine::Instantiate(loadingCardPrefab, &gameObject());
    if (!first) return;
    loadingCards.emplace_back(first);
    const auto* card = first->GetComponent<engine::RectTransform>();
    const auto* bar = GetComponent<engine::RectTransform>();
    const auto* layout = GetComponent<engine::HorizontalLayoutGroup>();
    const float w = card ? card->rect().width : 0;
    const float s = layout ? layout->spacing() : 0;
    const float W = bar ? bar->rect().width : 0;
    // A row 600 wide with cards of 60 and gaps of 8 holds floor(600 / 68) = 8 cards, so seven join
    // the first. Without a usable width the row keeps one card.
    const int fits = (w + s) > 0 ? static_cast<int>(std::floor(W / (w + s))) : 1;
    for (int further = 0; further < fits - 1; ++further)
        loadingCards.emplace_back(engine::Instantiate(loadingCardPrefab, &gameObject()));
    StartRoutine(Fill());
}

engine::Routine LoadingBar::Fill() {
    while (loadingCardIndex < static_cast<int>(loadingCards.size())) {
        // The comparison includes the limit, so the first card lights even at fraction 0.
        if (loadingCardIndex <= currentLoadTotal) {
            if (engine::GameObject* card = loadingCards[loadingCardIndex].get())
                if (auto* animator = card->GetComponent<engine::Animator>()) animator->SetEnabled(true);
            ++loadingCardIndex;
        }
        co_await engine::Seconds{kCardInterval};
    }
}
