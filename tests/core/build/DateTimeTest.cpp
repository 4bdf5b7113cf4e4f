// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/build/DateTime.h"

namespace {

// Checks that the general date form is strict, by formatting every accepted text back to the same
// characters, and that date fields which name no real moment are refused.
struct GeneralCase {
    const char* text;
    bool reads;
};

class GeneralForm : public ::testing::TestWithParam<GeneralCase> {};

// The general form reads back exactly what FormatGeneral writes, and nothing looser.
TEST_P(GeneralForm, ReadsOnlyTheWrittenForm) {
    const GeneralCase& c = GetParam();
    const auto value = core::ParseGeneral(c.text);
    ASSERT_EQ(value.has_value(), c.reads) << c.text;
    if (value) {
        EXPECT_EQ(core::FormatGeneral(*value), c.text);
    }
}

// The refused texts lack zero padding or seconds, end in a space, name 29 February in a common
// year or hour 24, use ISO order, or are empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, GeneralForm,
    ::testing::Values(GeneralCase{"01/08/2019 09:42:00", true}, GeneralCase{"02/29/2024 23:59:59", true},
                      GeneralCase{"01/01/0001 00:00:00", true}, GeneralCase{"1/8/2019 09:42:00", false},
                      GeneralCase{"01/08/2019 9:42:00", false}, GeneralCase{"01/08/2019 09:42", false},
                      GeneralCase{"01/08/2019 09:42:00 ", false}, GeneralCase{"02/29/2025 10:00:00", false},
                      GeneralCase{"01/08/2019 24:00:00", false}, GeneralCase{"2019-01-08 09:42:00", false},
                      GeneralCase{"", false}));

TEST(MakeValidDateTime, RefusesFieldsThatNameNoMoment) {
    EXPECT_EQ(core::MakeValidDateTime(2024, 2, 29, 13, 45, 30), core::MakeDateTime(2024, 2, 29, 13, 45, 30));
    // Each call from here breaks one field: 2023 is no leap year, April has 30 days, and month 0,
    // hour -1 and year 0 are out of range.
    EXPECT_FALSE(core::MakeValidDateTime(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(core::MakeValidDateTime(2024, 4, 31, 0, 0, 0));
    EXPECT_FALSE(core::MakeValidDateTime(2024, 0, 1, 0, 0, 0));
    EXPECT_FALSE(core::MakeValidDateTime(2024, 1, 1, -1, 0, 0));
    EXPECT_FALSE(core::MakeValidDateTime(0, 1, 1, 0, 0, 0));
}

}  // namespace
