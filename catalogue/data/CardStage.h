// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "catalogue/data/FormatFlags.h"

namespace catalogue::DataAccess {

// A stage-like card kind. Only the ten stages below exist; they are compared by value, and an
// absent stage is a null pointer.
class CardStage {
  public:
    static const CardStage None;
    static const CardStage Basic;
    static const CardStage Stage1;
    static const CardStage Stage2;
    static const CardStage Kind21;
    static const CardStage Kind27;
    static const CardStage Kind28;
    static const CardStage Kind30;
    static const CardStage Kind12;
    static const CardStage Kind13;

    char32_t FormatChar() const { return formatChar_; }
    DataAccess::FormatFlags FormatFlags() const { return formatFlags_; }

    static const std::unordered_map<char32_t, const CardStage*>& formatStringMappings();
    static const std::unordered_map<DataAccess::FormatFlags, const CardStage*>& formatFlagsMappings();

    // Throws ArgumentOutOfRangeError (parameter: the flags' text form) for a set that is no stage.
    static const CardStage& FromFormatFlags(DataAccess::FormatFlags formatFlags);

    bool Equals(const CardStage* other) const { return other && *this == *other; }
    // Null-safe equality: two absent stages are equal.
    static bool Equals(const CardStage* a, const CardStage* b) { return a == b || (a && b && *a == *b); }
    // Positive after an absent stage; else by the flags as a signed number.
    int CompareTo(const CardStage* other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const { return DataAccess::ToString(formatFlags_); }

    friend bool operator==(const CardStage& a, const CardStage& b) {
        return a.formatChar_ == b.formatChar_ && a.formatFlags_ == b.formatFlags_;
    }

  private:
    constexpr CardStage(char32_t c, DataAccess::FormatFlags f) : formatChar_(c), formatFlags_(f) {}

    char32_t formatChar_;
    DataAccess::FormatFlags formatFlags_;
};

}  // namespace catalogue::DataAccess

template <>
struct std::hash<catalogue::DataAccess::CardStage> {
    std::size_t operator()(const catalogue::DataAccess::CardStage& s) const { return s.GetHashCode(); }
};
