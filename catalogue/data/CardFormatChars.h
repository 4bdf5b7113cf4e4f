// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <unordered_map>
#include <utility>

#include "catalogue/data/FormatFlags.h"

namespace catalogue::DataAccess {

// The format characters of the "EN Format" column, one per card kind, in table order. Characters are
// Unicode code points; matching is exact.
inline constexpr std::array<std::pair<char32_t, FormatFlags>, 34> kCardFormatCharMapping = {{
    {U'R', FormatFlags::Basic_Energy},   {U'0', FormatFlags::Basic_Stage}, {U'1', FormatFlags::Stage_1},
    {U'2', FormatFlags::Stage_2},        {U'G', FormatFlags::Kind_04},     {U'\u00E8', FormatFlags::Kind_33},
    {U'\u0163', FormatFlags::Kind_34},   {U'E', FormatFlags::Kind_05},     {U'P', FormatFlags::Kind_06},
    {U'S', FormatFlags::Supporter},      {U'=', FormatFlags::Kind_23},     {U'K', FormatFlags::Kind_24},
    {U'I', FormatFlags::Item_Trainer},   {U'A', FormatFlags::Stadium},     {U'T', FormatFlags::Tool},
    {U'N', FormatFlags::Special_Energy}, {U'B', FormatFlags::Kind_12},     {U'M', FormatFlags::Kind_13},
    {U'^', FormatFlags::Kind_21},        {U'Y', FormatFlags::Kind_22},     {U'U', FormatFlags::Kind_14},
    {U'O', FormatFlags::Promo},          {U'L', FormatFlags::Kind_16},     {U'.', FormatFlags::Kind_17},
    {U'?', FormatFlags::Kind_18},        {U'+', FormatFlags::Kind_19},     {U'&', FormatFlags::Kind_32},
    {U'#', FormatFlags::Kind_25},        {U'!', FormatFlags::Kind_26},     {U'@', FormatFlags::Kind_29},
    {U'X', FormatFlags::Kind_27},        {U'>', FormatFlags::Kind_28},     {U'*', FormatFlags::Kind_30},
    {U'~', FormatFlags::Kind_31},
}};

// Scans the table in order and returns the first character whose flag matches: Stage_1 is met at
// the third entry and gives U'1'. It is a free function because the class below calls it in its
// own constant initialisers, where a constexpr member function could not be used yet.
constexpr char32_t FormatCharOf(FormatFlags flag) {
    for (const auto& [c, f] : kCardFormatCharMapping)
        if (f == flag) return c;
    // U'\0' means the flag has no table entry. Callers get no error here, unlike
    // ConvertFormatFlagToFormatChar, which throws for the same flag.
    return U'\0';
}

// Stateless access to the table above: constants for code that knows the flag at compile time,
// maps and conversions for values met at run time. Both derive from the same array, so a character
// is changed in one place only.
class CardFormatChars {
  public:
    using Pair = std::pair<char32_t, FormatFlags>;

    // A reference to the array, not a copy; the two lookup maps are filled by walking it.
    static constexpr const auto& mapping = kCardFormatCharMapping;

    // Keyed by flag. The map lives until the program ends, so the reference may be kept.
    static const std::unordered_map<FormatFlags, Pair>& formatFlagMapping();
    // Keyed by code point, not by byte: text has to be decoded before it is looked up here.
    static const std::unordered_map<char32_t, Pair>& formatCharMapping();

    // Throws ArgumentOutOfRangeError for a character outside the table.
    static FormatFlags ConvertFormatCharToFormatFlag(char32_t formatChar);
    // Throws ArgumentOutOfRangeError for a value that is not one flag with a character.
    static char32_t ConvertFormatFlagToFormatChar(FormatFlags flag);

    // One constant per flag that has a character.
    static constexpr char32_t Basic_Energy = FormatCharOf(FormatFlags::Basic_Energy);
    // This is the digit zero, U'0'; the letter U'O' belongs to Promo. Like its neighbours, the
    // constant is worked out at compile time, so the static stage objects built from these
    // constants do not depend on initialisation order.
    static constexpr char32_t Basic_Stage = FormatCharOf(FormatFlags::Basic_Stage);
    static constexpr char32_t Stage_1 = FormatCharOf(FormatFlags::Stage_1);
    static constexpr char32_t Stage_2 = FormatCharOf(FormatFlags::Stage_2);
    static constexpr char32_t Kind_04 = FormatCharOf(FormatFlags::Kind_04);
    static constexpr char32_t Kind_05 = FormatCharOf(FormatFlags::Kind_05);
    static constexpr char32_t Kind_06 = FormatCharOf(FormatFlags::Kind_06);
    static constexpr char32_t Supporter = FormatCharOf(FormatFlags::Supporter);
    static constexpr char32_t Item_Trainer = FormatCharOf(FormatFlags::Item_Trainer);
    static constexpr char32_t Stadium = FormatCharOf(FormatFlags::Stadium);
    static constexpr char32_t Tool = FormatCharOf(FormatFlags::Tool);
    static constexpr char32_t Special_Energy = FormatCharOf(FormatFlags::Special_Energy);
    static constexpr char32_t Kind_12 = FormatCharOf(FormatFlags::Kind_12);
    static constexpr char32_t Kind_13 = FormatCharOf(FormatFlags::Kind_13);
    static constexpr char32_t Kind_14 = FormatCharOf(FormatFlags::Kind_14);
    // The letter U'O', easily mistaken for the digit of Basic_Stage.
    static constexpr char32_t Promo = FormatCharOf(FormatFlags::Promo);
    static constexpr char32_t Kind_16 = FormatCharOf(FormatFlags::Kind_16);
    static constexpr char32_t Kind_17 = FormatCharOf(FormatFlags::Kind_17);
    static constexpr char32_t Kind_18 = FormatCharOf(FormatFlags::Kind_18);
    static constexpr char32_t Kind_19 = FormatCharOf(FormatFlags::Kind_19);
    // Kind_20 is skipped because the table has no entry for it; a constant declared for it would
    // be U'\0'.
    static constexpr char32_t Kind_21 = FormatCharOf(FormatFlags::Kind_21);
    static constexpr char32_t Kind_22 = FormatCharOf(FormatFlags::Kind_22);
    static constexpr char32_t Kind_23 = FormatCharOf(FormatFlags::Kind_23);
    static constexpr char32_t Kind_24 = FormatCharOf(FormatFlags::Kind_24);
    static constexpr char32_t Kind_25 = FormatCharOf(FormatFlags::Kind_25);
    static constexpr char32_t Kind_26 = FormatCharOf(FormatFlags::Kind_26);
    static constexpr char32_t Kind_27 = FormatCharOf(FormatFlags::Kind_27);
    static constexpr char32_t Kind_28 = FormatCharOf(FormatFlags::Kind_28);
    static constexpr char32_t Kind_29 = FormatCharOf(FormatFlags::Kind_29);
    static constexpr char32_t Kind_30 = FormatCharOf(FormatFlags::Kind_30);
    static constexpr char32_t Kind_31 = FormatCharOf(FormatFlags::Kind_31);
    static constexpr char32_t Kind_32 = FormatCharOf(FormatFlags::Kind_32);
    // U+00E8 lies outside ASCII and takes two bytes in UTF-8, C3 A8, so a byte-by-byte scan of a
    // format string would not find it.
    static constexpr char32_t Kind_33 = FormatCharOf(FormatFlags::Kind_33);
    // U+0163 is likewise two bytes in UTF-8, C5 A3.
    static constexpr char32_t Kind_34 = FormatCharOf(FormatFlags::Kind_34);
};

}  // namespace catalogue::DataAccess
