// SPDX-License-Identifier: MIT
#include "ui/shell/LegalDate.h"

#include <gtest/gtest.h>

#include "core/build/DateTime.h"

namespace {

// Checks that two date parsers each accept their own written form and refuse the other. A row's
// flag picks the parser, and the parsed date is formatted back into one general form, so a single
// string checks the whole result. An empty expected string means that the parser must return no
// value.
struct DateCase {
    const char* text;
    bool config;          // the configuration's form, else the general one
    const char* general;  // empty: refused
};

class LegalDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(LegalDates, ParseInTheirFormOnly) {
    const DateCase& c = GetParam();
    auto date = c.config ? LegalDate::ParseConfig(c.text) : LegalDate::ParseLastUpdate(c.text);
    if (!*c.general) {
        EXPECT_FALSE(date.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(core::FormatGeneral(*date), c.general);
}

// 12:05AM becomes 00:05 while 12:05PM stays 12:05, and February 29 is refused in 2025, which is no
// leap year.
INSTANTIATE_TEST_SUITE_P(
    Forms, LegalDates,
    ::testing::Values(DateCase{"1/8/2019_9:42AM", true, "01/08/2019 09:42:00"},
                      DateCase{"12/31/2026_12:05AM", true, "12/31/2026 00:05:00"},
                      DateCase{"12/31/2026_12:05PM", true, "12/31/2026 12:05:00"},
                      DateCase{"2/29/2025_1:00PM", true, ""}, DateCase{"1/8/2019 9:42AM", true, ""},
                      DateCase{"1/8/2019_13:42PM", true, ""}, DateCase{"1/8/2019_9:42", true, ""},
                      DateCase{"01/08/2019 09:42:00", false, "01/08/2019 09:42:00"},
                      DateCase{"01/08/2019 09:42:00\n", false, "01/08/2019 09:42:00"},
                      DateCase{"1/8/2019 09:42:00", false, ""}, DateCase{"01/08/2019 25:42:00", false, ""}));

}  // namespace
