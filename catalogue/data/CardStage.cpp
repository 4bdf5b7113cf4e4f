// SPDX-License-Identifier: MIT
#include "catalogue/data/CardStage.h"

#include <array>

#include "catalogue/data/CardFormatChars.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {

using F = FormatFlags;
using C = CardFormatChars;

// Defines the fixed stage objects and finds them by character or by flags. Each object pairs a
// flag with its format character, and both lookup maps are filled from one list of pointers to
// these objects. The objects are constant-initialised, so other static initialisers can use them.
// Lookups hand out the objects themselves, never copies.
const CardStage CardStage::None{U'\0', F::None};
const CardStage CardStage::Basic{C::Basic_Stage, F::Basic_Stage};
const CardStage CardStage::Stage1{C::Stage_1, F::Stage_1};
const CardStage CardStage::Stage2{C::Stage_2, F::Stage_2};
const CardStage CardStage::Kind21{C::Kind_21, F::Kind_21};
const CardStage CardStage::Kind27{C::Kind_27, F::Kind_27};
const CardStage CardStage::Kind28{C::Kind_28, F::Kind_28};
const CardStage CardStage::Kind30{C::Kind_30, F::Kind_30};
const CardStage CardStage::Kind12{C::Kind_12, F::Kind_12};
const CardStage CardStage::Kind13{C::Kind_13, F::Kind_13};

namespace {

// A stage left out of this list cannot be found through either map.
std::array<const CardStage*, 10> AllStages() {
    return {&CardStage::None,   &CardStage::Basic,  &CardStage::Stage1, &CardStage::Stage2,
            &CardStage::Kind21, &CardStage::Kind27, &CardStage::Kind28, &CardStage::Kind30,
            &CardStage::Kind12, &CardStage::Kind13};
}

}  // namespace

const std::unordered_map<char32_t, const CardStage*>& CardStage::formatStringMappings() {
    static const auto map = [] {
        // None is stored under U'\0', so that character finds a stage too.
        std::unordered_map<char32_t, const CardStage*> m;
        for (const CardStage* s : AllStages()) m.emplace(s->FormatChar(), s);
        return m;
    }();
    return map;
}

const std::unordered_map<FormatFlags, const CardStage*>& CardStage::formatFlagsMappings() {
    static const auto map = [] {
        std::unordered_map<DataAccess::FormatFlags, const CardStage*> m;
        for (const CardStage* s : AllStages()) m.emplace(s->FormatFlags(), s);
        return m;
    }();
    return map;
}

const CardStage& CardStage::FromFormatFlags(DataAccess::FormatFlags formatFlags) {
    const auto& map = formatFlagsMappings();
    // The whole flag set must equal one stage's flags; a stage flag combined with another flag is
    // not reduced to the stage.
    const auto it = map.find(formatFlags);
    if (it == map.end()) throw ArgumentOutOfRangeError::ForParam(DataAccess::ToString(formatFlags));
    return *it->second;
}

int CardStage::CompareTo(const CardStage* other) const {
    // An absent stage sorts before every real one.
    if (!other) return 1;
    // Compared as signed numbers, so a value with the top bit set would sort below the rest.
    const auto a = static_cast<std::int64_t>(formatFlags_);
    const auto b = static_cast<std::int64_t>(other->formatFlags_);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::size_t CardStage::GetHashCode() const {
    // Built from the same two fields that operator== compares, so equal stages hash alike;
    // overflow just wraps.
    return std::hash<std::int64_t>()(static_cast<std::int64_t>(formatFlags_)) * 31 +
           std::hash<char32_t>()(formatChar_);
}

}  // namespace catalogue::DataAccess
