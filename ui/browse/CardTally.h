// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/CardDatabase.h"

namespace ui::browse {

// The figures of a set or a goal in a set: distinct card numbers per set id, on the owned side and on the
// total alike, so that a card and its alternate art ("12" and "12a") count once and owning 12 completes a
// set of 12 and 12a.
struct CardTally {
    using Key = std::pair<std::string, std::int32_t>;

    int owned = 0;
    int total = 0;
    // The cards counted and those of them owned, so that a later change of one card moves the figures
    // only when it is among them and its owned state really changes.
    std::set<Key> counted;
    std::set<Key> ownedKeys;

    bool Counts(const std::string& setId, std::int32_t cardNumber) const {
        return counted.count({setId, cardNumber}) > 0;
    }
    // Takes a change of one card; true when it moved the owned figure.
    bool Change(const std::string& setId, std::int32_t cardNumber, bool nowOwned) {
        const Key key{setId, cardNumber};
        if (!counted.count(key) || (ownedKeys.count(key) > 0) == nowOwned) return false;
        if (nowOwned)
            ownedKeys.insert(key);
        else
            ownedKeys.erase(key);
        owned = static_cast<int>(ownedKeys.size());
        return true;
    }
    // Owned exactly when there is something to own and all of it is owned.
    bool complete() const { return owned > 0 && owned == total; }
};

// Owned from the rows' own owned counts; none counts nothing.
CardTally TallyRows(const catalogue::DataRowWrapperList* rows);

// Fills the rows' owned counts from the owned-cards store, each row by its own set id, so that the rows of
// an alternate id are as fresh as the set's own.
void MarkOwned(const catalogue::DataRowWrapperList* rows);

// A set query for a screen: a query that does not parse is logged and finds nothing, rather than taking
// the screen down. None when the set has no table.
catalogue::CardDatabase::ResultList QuerySetForScreen(const std::string& setId, const std::string& query);

// The share of a bar to fill: none for a total of 0.
inline float FillFraction(int progress, int total) {
    return total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 0.f;
}

}  // namespace ui::browse
