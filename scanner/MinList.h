// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "scanner/Pair.h"

namespace scanner {

// The few entries of smallest score, ascending; among equal scores the latest added comes first.
class MinList {
  public:
    explicit MinList(int maxListSize);

    void Add(double score, const std::string& label);
    // Throws std::out_of_range on an empty list.
    const std::string& GetTopScorer() const;
    double GetBestScore() const;
    ResultList GetEntriesUnderScore(double maxScore) const;
    Pair<std::string, double> GetEntryByIndex(int index) const;
    ResultList GetAllOrderedPairs() const;
    std::string ToString() const;

    int size() const { return static_cast<int>(items.size()); }
    int MaxListSize;

  private:
    struct Item {
        double score;
        std::string label;
    };
    std::vector<Item> items;
};

}  // namespace scanner
