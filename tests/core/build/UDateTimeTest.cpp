// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/build/UDateTime.h"

namespace {

// Checks a wrapper that keeps a moment in time along with its text form. OnBeforeSerialize writes
// the text from the moment, OnAfterDeserialize reads the moment from the text, and the JSON form
// stores the text alone. Tables of cases cover the compact text from ToS3String and the spellings
// that can be read back.
struct S3Case {
    int year;
    unsigned month, day;
    int hour, minute;
    const char* expected;
};

class ToS3StringTest : public ::testing::TestWithParam<S3Case> {};

TEST_P(ToS3StringTest, PadsEverythingButTheYear) {
    const auto& c = GetParam();
    // The 59 seconds must neither appear in the result nor round the minute up.
    UDateTime value = core::MakeDateTime(c.year, c.month, c.day, c.hour, c.minute, 59);
    EXPECT_EQ(value.ToS3String(), c.expected);
    EXPECT_EQ(Oxel::Build::UDateTime(value.dateTime).ToS3String(), c.expected);
}

// Month, day, hour and minute take two digits each, but the year is written as it is, so 1 January
// of year 1 gives 1, 01, 01 and then _0000.
INSTANTIATE_TEST_SUITE_P(Dates, ToS3StringTest,
                         ::testing::Values(S3Case{2021, 3, 5, 7, 9, "20210305_0709"},
                                           S3Case{2022, 12, 31, 23, 5, "20221231_2305"},
                                           S3Case{2023, 1, 1, 0, 0, "20230101_0000"},
                                           S3Case{1, 1, 1, 0, 0, "10101_0000"}));

TEST(UDateTime, ConversionHasNoStoredTextUntilSaved) {
    UDateTime value = core::MakeDateTime(2024, 2, 29, 13, 45, 30);
    // Converting from a date-time sets only the moment; the text stays empty until the save hook
    // runs.
    EXPECT_TRUE(value._dateTime.empty());
    value.OnBeforeSerialize();
    EXPECT_EQ(value._dateTime, "02/29/2024 13:45:30");
    core::DateTime back = value;
    EXPECT_EQ(back, core::MakeDateTime(2024, 2, 29, 13, 45, 30));
}

struct ParseCase {
    const char* text;
    int year;
    unsigned month, day;
    int hour, minute, second;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, StoredTextIsReadBack) {
    const auto& c = GetParam();
    UDateTime value;
    value._dateTime = c.text;
    // Only the text was set, so the moment compared below can come from nowhere but this hook.
    value.OnAfterDeserialize();
    EXPECT_EQ(value.dateTime, core::MakeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second))
        << c.text;
}

// Slashed dates are read month first: 3/5/2021 is 5 March, and 13/01/2024 fails instead of being
// taken as day first. 7 PM becomes hour 19 and 12 AM hour 0. Unreadable text raises no error but
// gives 1 January of year 1.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
                         ::testing::Values(ParseCase{"02/29/2024 13:45:30", 2024, 2, 29, 13, 45, 30},
                                           ParseCase{"3/5/2021 7:09:00 PM", 2021, 3, 5, 19, 9, 0},
                                           ParseCase{"3/5/2021 12:00:00 AM", 2021, 3, 5, 0, 0, 0},
                                           ParseCase{"3/5/2021", 2021, 3, 5, 0, 0, 0},
                                           ParseCase{"2021-03-05", 2021, 3, 5, 0, 0, 0},
                                           ParseCase{"2021-03-05T07:09:10Z", 2021, 3, 5, 7, 9, 10},
                                           ParseCase{"2021-03-05 07:09", 2021, 3, 5, 7, 9, 0},
                                           // Text that does not parse gives the minimum value.
                                           ParseCase{"", 1, 1, 1, 0, 0, 0},
                                           ParseCase{"yesterday", 1, 1, 1, 0, 0, 0},
                                           ParseCase{"02/30/2024 10:00:00", 1, 1, 1, 0, 0, 0},
                                           ParseCase{"2021-03-05T25:00", 1, 1, 1, 0, 0, 0},
                                           ParseCase{"13/01/2024", 1, 1, 1, 0, 0, 0}));

TEST(UDateTime, FractionsOfASecondAreKeptToTheMillisecond) {
    auto value = core::ParseDateTime("2021-03-05T07:09:10.1234567");
    ASSERT_TRUE(value);
    // Digits past the third are cut off, so .1234567 counts as 123 milliseconds.
    EXPECT_EQ(*value - core::MakeDateTime(2021, 3, 5, 7, 9, 10), std::chrono::milliseconds(123));
    value = core::ParseDateTime("2021-03-05T07:09:10.5");
    // The digits are scaled by their place, so .5 means 500 milliseconds and not 5.
    EXPECT_EQ(*value - core::MakeDateTime(2021, 3, 5, 7, 9, 10), std::chrono::milliseconds(500));
}

TEST(UDateTime, JsonStoresTheTextAndReadsItBack) {
    UDateTime value = core::MakeDateTime(2020, 6, 1, 8, 0, 0);
    nlohmann::ordered_json json = value;
    // The save hook was not called here, so the conversion itself has to fill in the text.
    EXPECT_EQ(json.dump(), R"({"_dateTime":"06/01/2020 08:00:00"})");
    auto back = json.get<Oxel::Build::UDateTime>();
    // Reading restores both halves: the text as stored and the moment parsed from it.
    EXPECT_EQ(back.dateTime, value.dateTime);
    EXPECT_EQ(back._dateTime, "06/01/2020 08:00:00");
}

}  // namespace
