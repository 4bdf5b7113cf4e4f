// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/manager/HiddenCardPatterns.h"
#include "scanner/Pair.h"

namespace scanner {

// The vote over successive result lists: a label on top three times in a row is announced once.
class ClassifierHistory {
  public:
    using Listener = std::function<void(const std::string& label, const std::vector<std::string>& runnerUps)>;
    using PatternSource = std::function<catalogue::HiddenCardPatterns()>;

    // patterns: where the hidden-card patterns come from on first use; the release schedule by default.
    explicit ClassifierHistory(PatternSource patterns = {});

    void AddObjectClassifiedListener(Listener listener);
    void RegisterClassification(ResultList topScorers);
    void PauseCallbacks();
    void ResumeCallbacks();
    void ClearHistory();
    void LogTopResults() const;
    void PurgeForbiddenCards(ResultList& cards);

    const std::optional<std::string>& LastStoredCard() const { return lastStoredCard; }
    int StoredCardRegistrationCount() const { return storedCardRegistrationCount; }
    bool AllowCallbacks() const { return allowCallbacks; }
    const std::vector<std::string>& BestResults() const { return bestResults; }

    int numConsecutiveRegistrationsRequired = 3;

  private:
    void SetNewCard(const std::string& label);
    void AddNewScoresToTopResults(const ResultList& results);
    void ObjectClassified();

    std::vector<Listener> OnObjectClassified;
    std::optional<std::string> lastStoredCard;
    int storedCardRegistrationCount = 0;
    bool allowCallbacks = true;
    std::vector<std::string> bestResults;
    std::optional<catalogue::HiddenCardPatterns> illegalPartialNames;
    PatternSource patternSource_;
};

}  // namespace scanner
