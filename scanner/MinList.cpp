// SPDX-License-Identifier: MIT
#include "scanner/MinList.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace scanner {

namespace {
// Keeps a bounded ranking of labelled scores, best first. Add puts each entry at its sorted place
// and drops the worst one past the limit, and the readers depend on that order: the front is the
// best, and a threshold scan can stop at the first entry that fails.
const char* kOutOfRange =
    "Index was out of range. Must be non-negative and less than the size of the collection.";
}

MinList::MinList(int maxListSize) : MaxListSize(maxListSize) {
    // One slot more than the limit, because Add inserts before it trims.
    items.reserve(static_cast<std::size_t>(maxListSize) + 1);
}

void MinList::Add(double score, const std::string& label) {
    // Only a strictly worse score is refused when full. With limit 3 and scores 5, 8, 9, a new 9
    // goes in before the old 9, which is then popped.
    if (size() >= MaxListSize && !items.empty() && items.back().score < score) return;
    const auto at = std::lower_bound(items.begin(), items.end(), score,
                                     [](const Item& item, double s) { return item.score < s; });
    items.insert(at, Item{score, label});
    if (size() > MaxListSize) items.pop_back();
}

const std::string& MinList::GetTopScorer() const {
    if (items.empty()) throw std::out_of_range(kOutOfRange);
    return items.front().label;
}

double MinList::GetBestScore() const {
    if (items.empty()) throw std::out_of_range(kOutOfRange);
    return items.front().score;
}

ResultList MinList::GetEntriesUnderScore(double maxScore) const {
    ResultList out;
    for (const auto& item : items) {
        // A score equal to maxScore is left out, and a NaN limit gives an empty result.
        if (!(item.score < maxScore)) break;
        out.push_back({item.label, item.score});
    }
    return out;
}

Pair<std::string, double> MinList::GetEntryByIndex(int index) const {
    if (index < 0 || index >= size()) throw std::out_of_range(kOutOfRange);
    const auto& item = items[static_cast<std::size_t>(index)];
    return {item.label, item.score};
}

ResultList MinList::GetAllOrderedPairs() const {
    ResultList out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back({item.label, item.score});
    return out;
}

std::string MinList::ToString() const {
    std::ostringstream out;
    for (const auto& item : items) out << item.label << ": " << item.score << "\n";
    return out.str();
}

}  // namespace scanner
