// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <locale>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "telemetry/analytics/AnalyticsEventTypes.h"
#include "telemetry/analytics/AnalyticsManager.h"
#include "telemetry/datadog/DataDogPayloadBuilder.h"
#include "telemetry/datadog/GeneralFloatText.h"
#include "tests/telemetry/TelemetryTestSupport.h"

namespace {

using namespace Oxel::Analytics;
using namespace Oxel::DataDog;

// A numeric punctuation that writes "," so that a locale-dependent writer would show it.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, three digits, so a writer that obeys this locale
    // would turn 1234567 into 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(GeneralFloatText, SevenSignificantDigitsWithAPoint) {
    // Plain digits are used up to seven digits before the point: 1234567 stays, 10000000 becomes
    // 1E+07. On the small side 0.0001 is plain and 0.00001 becomes 1E-05. The exponent has a sign
    // and at least two digits, and trailing zeros are dropped.
    const std::pair<float, const char*> cases[] = {
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {12.5f, "12.5"},
        {-0.25f, "-0.25"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {1.0f / 3.0f, "0.3333333"},
        {100.0f, "100"},
        {0.0f, "0"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-45f, "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    // The new locale owns the facet and deletes it. The setting is global to the process, so the
    // old one is put back below; EXPECT does not leave the test early, so a mismatch still reaches
    // that line.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    for (const auto& [value, expected] : cases) EXPECT_EQ(GeneralFloatText(value), expected) << expected;
    std::locale::global(before);
}

TEST(FormatDataDogField, CutsByCharactersNeverInsideOne) {
    const std::string e = "\xC3\xA9";              // é, 2 bytes
    const std::string kana = "\xE3\x82\xAB";       // カ, 3 bytes
    const std::string emoji = "\xF0\x9F\x83\x8F";  // 🃏, 4 bytes
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        std::optional<std::string> value;
        int max;
        std::string expected;
    };
    // The limit counts characters, not bytes: 250 two-byte letters are cut to 200, which is 400
    // bytes, and "ab" with three emoji at a limit of 4 keeps two of them whole. No value at all
    // gives an empty text.
    const Case cases[] = {
        {std::nullopt, 200, ""},
        {std::string(), 200, ""},
        {std::string(199, 'q'), 200, std::string(199, 'q')},
        {std::string(200, 'q'), 200, std::string(200, 'q')},
        {std::string(250, 'q'), 200, std::string(200, 'q')},
        {times(e, 250), 200, times(e, 200)},
        {times(kana, 201), 200, times(kana, 200)},
        {"ab" + times(emoji, 3), 4, "ab" + times(emoji, 2)},
        // A stray continuation byte or a cut-off sequence counts as one character of its own.
        {std::string("\x80\x80xyz"), 3, std::string("\x80\x80x")},
        {"a" + std::string("\xE3\x82"), 2, "a\xE3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataDogPayloadBuilder::FormatDataDogField(c.value, c.max), c.expected)
            << c.value.value_or("<none>");
}

TEST(DataDogPayload, TextFieldsThenNumberFieldsAsCompactJson) {
    AnalyticsEvent event("toggle_music", "");
    event.Add("state", std::string("1"));
    // Added between two text fields but written after both, since numbers follow the texts. The
    // limit of 200 covers the value alone: 205 letters become 200 after the "name:" prefix.
    event.Add("ram_usage", 123456789.0f);
    event.Add("name", std::string(std::string(205, 'n')));
    event.Add("state", std::string("0"));  // replaces in place
    const auto payload = DataDogPayloadBuilder().BuildDataDogPayload(event, 200);
    EXPECT_EQ(payload.ToJsonText(), R"({"title":"toggle_music","text":"","tags":["state:0","name:)" +
                                        std::string(200, 'n') + R"(","ram_usage:1.234568E+08"]})");
}

TEST(AnalyticsEventBuilder, BuildSharesTheMaps) {
    AnalyticsEventBuilder builder("Search", "msg");
    builder.Add("full_query", "a").Add("other", "b");
    AnalyticsEvent event = builder.Build();
    EXPECT_EQ(event.EventName, "Search");
    EXPECT_EQ(event.EventMessage, "msg");
    // Build does not copy the map: a text field added to the builder afterwards shows up in the
    // event already built, so reusing a builder for a second event changes the first.
    builder.Add("late", "c");
    EXPECT_TRUE(event.StringTags->Contains("late"));
}

}  // namespace
