// SPDX-License-Identifier: MIT
#include "catalogue/manager/CardResultOrder.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include <unicode/ucol.h>

#include "catalogue/table/TextComparison.h"
#include "engine/log/Log.h"

namespace catalogue {
namespace {

// Puts query results in order by set id and card number. DropUnparsableAndSort parses each row's
// number, drops the rows that fail, and gets one collation key per set from SetIdKey. The
// collator, its locale, the keys and the record of logged rows are shared by all threads under one
// mutex.
struct Collation {
    std::mutex mutex;
    std::string locale;
    UCollator* collator = nullptr;
    // Node-based, so references handed out stay valid while other keys are added.
    std::unordered_map<std::string, std::string> keys;
    std::set<std::pair<std::string, std::string>> loggedRows;
};

Collation& State() {
    static Collation state;
    return state;
}

// Under the state's lock.
UCollator* CollatorFor(Collation& state, const std::string& locale) {
    if (state.collator && state.locale == locale) return state.collator;
    if (state.collator) ucol_close(state.collator);
    UErrorCode status = U_ZERO_ERROR;
    state.collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it is reset before the second
        // attempt.
        status = U_ZERO_ERROR;
        state.collator = ucol_open("", &status);
    }
    // Tertiary: letter case counts.
    ucol_setStrength(state.collator, UCOL_TERTIARY);
    state.locale = locale;
    // Keys made under different locales cannot be compared with each other.
    state.keys.clear();
    return state.collator;
}

std::string KeyOf(UCollator* collator, const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UCharIterator it;
    uiter_setUTF8(&it, text.data(), static_cast<int32_t>(text.size()));
    std::string key;
    // ICU keeps its place here between calls; zeros start a new key.
    uint32_t state[2] = {0, 0};
    char buffer[256];
    for (;;) {
        const int32_t n = ucol_nextSortKeyPart(collator, &it, state, reinterpret_cast<uint8_t*>(buffer),
                                               sizeof buffer, &status);
        if (U_FAILURE(status) || n <= 0) break;
        key.append(buffer, static_cast<std::size_t>(n));
        // A part shorter than the buffer is the last one.
        if (n < static_cast<int32_t>(sizeof buffer)) break;
    }
    // Equal keys fall back on the bytes, so distinct ids never tie.
    key.push_back('\0');
    key += text;
    return key;
}

}  // namespace

const std::string& CardResultOrder::SetIdKey(const std::string& setId) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    UCollator* collator = CollatorFor(state, TextComparison::Current()->Locale());
    auto it = state.keys.find(setId);
    if (it == state.keys.end()) it = state.keys.emplace(setId, KeyOf(collator, setId)).first;
    return it->second;
}

void CardResultOrder::DropUnparsableAndSort(DataRowWrapperList& rows) {
    struct Keyed {
        const std::string* setKey;
        std::int32_t number;
        std::shared_ptr<DataRowWrapper> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    // Ranked once per distinct set id of the result.
    std::map<std::string, const std::string*> rank;
    for (auto& row : rows) {
        std::int32_t number = 0;
        try {
            number = row->CardNumber();
        } catch (const std::exception& e) {
            auto& state = State();
            bool first;
            {
                // Held only for the insert. SetIdKey takes the same mutex, which is not recursive,
                // so it must never be called under this lock.
                std::lock_guard lock(state.mutex);
                first = state.loggedRows.emplace(row->GetSetId(), row->CardId()).second;
            }
            if (first)
                engine::Debug::LogWarning("Card " + row->CardId() + " of set " + row->GetSetId() +
                                          " left out of results: its card number does not parse (" +
                                          e.what() + ")");
            continue;
        }
        auto [it, added] = rank.emplace(row->GetSetId(), nullptr);
        // Later rows of the same set reuse this pointer and take no lock.
        if (added) it->second = &SetIdKey(row->GetSetId());
        keyed.push_back({it->second, number, std::move(row)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Rows of one set share a key pointer, so most comparisons within a set skip the text.
        // Card 9 comes before card 10, as numbers are compared, not text.
        if (a.setKey != b.setKey) {
            const int c = a.setKey->compare(*b.setKey);
            if (c != 0) return c < 0;
        }
        return a.number < b.number;
    });
    // The row pointers were moved out above, leaving empty entries that must go before the refill.
    rows.clear();
    for (auto& k : keyed) rows.push_back(std::move(k.row));
}

}  // namespace catalogue
