// SPDX-License-Identifier: MIT
#include "scanner/ClassifierHistory.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/manager/CardIdentifier.h"
#include "catalogue/manager/ReleaseManager.h"
#include "engine/log/Log.h"

namespace scanner {

// Counts how many successive result lists put the same label first and, once the run is long
// enough, hands that label and the labels seen below it to the listeners. RegisterClassification
// drives the vote: it filters the list, starts or extends the run, gathers runner-ups and
// announces, after which the history is empty again. Nothing here locks, so callers must keep
// calls from overlapping.
ClassifierHistory::ClassifierHistory(PatternSource patterns) : patternSource_(std::move(patterns)) {
    if (!patternSource_) patternSource_ = [] { return catalogue::ReleaseManager::GetHiddenPatterns(); };
}

void ClassifierHistory::AddObjectClassifiedListener(Listener listener) {
    OnObjectClassified.push_back(std::move(listener));
}

void ClassifierHistory::RegisterClassification(ResultList topScorers) {
    if (!allowCallbacks) return;
    // Filtering comes before the front is read, so a hidden card cannot win and the next label
    // moves up in its place.
    PurgeForbiddenCards(topScorers);
    // A pass with nothing left neither counts nor breaks the run.
    if (topScorers.empty()) return;
    const std::string& top = topScorers.front().First;
    if (!lastStoredCard || *lastStoredCard != top) {
        SetNewCard(top);
    } else {
        ++storedCardRegistrationCount;
    }
    // Must follow SetNewCard, which empties bestResults; the other way round, the first list of a
    // run would lose its runner-ups.
    AddNewScoresToTopResults(topScorers);
    if (storedCardRegistrationCount == numConsecutiveRegistrationsRequired) ObjectClassified();
}

void ClassifierHistory::SetNewCard(const std::string& label) {
    lastStoredCard = label;
    storedCardRegistrationCount = 1;
    bestResults.clear();
}

void ClassifierHistory::AddNewScoresToTopResults(const ResultList& results) {
    // Index 0 is the top label. The rest are kept once, in the order first seen: A,B,C followed by
    // A,C,D leaves B,C,D.
    for (std::size_t i = 1; i < results.size(); ++i) {
        if (std::find(bestResults.begin(), bestResults.end(), results[i].First) == bestResults.end()) {
            bestResults.push_back(results[i].First);
        }
    }
}

void ClassifierHistory::ObjectClassified() {
    // Copied because a listener may call PauseCallbacks, which resets lastStoredCard.
    const std::string label = *lastStoredCard;
    engine::Debug::Log("Object classified as: " + label);
    // Each listener gets its own copy: an earlier one may pause the vote, which empties the list.
    const std::vector<std::string> runnerUps = bestResults;
    // Iterating a copy lets a listener add another; the new one is first called at the next
    // announcement.
    const auto listeners = OnObjectClassified;
    for (const auto& listener : listeners) listener(label, runnerUps);
    ClearHistory();
}

void ClassifierHistory::PauseCallbacks() {
    allowCallbacks = false;
    // A run begun before the pause cannot be completed after it.
    ClearHistory();
}

void ClassifierHistory::ResumeCallbacks() {
    allowCallbacks = true;
}

void ClassifierHistory::ClearHistory() {
    lastStoredCard.reset();
    bestResults.clear();
    storedCardRegistrationCount = 0;
}

void ClassifierHistory::LogTopResults() const {
    std::string text = lastStoredCard.value_or("") + "\n";
    for (const auto& r : bestResults) text += r + "\n";
    engine::Debug::Log(text);
}

void ClassifierHistory::PurgeForbiddenCards(ResultList& cards) {
    // Fetched once and kept for the life of this object.
    if (!illegalPartialNames) illegalPartialNames = patternSource_();
    if (illegalPartialNames->empty()) return;
    std::erase_if(cards, [this](const Pair<std::string, double>& entry) {
        try {
            return illegalPartialNames->Matches(catalogue::CardIdentifier(entry.First).GetAssetBundleName());
        } catch (const std::invalid_argument&) {
            // Not a card key: no image package of a hidden release can be named by it.
            return false;
        }
    });
}

}  // namespace scanner
