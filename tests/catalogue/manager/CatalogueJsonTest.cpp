// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/manager/CatalogueAssets.h"
#include "catalogue/manager/ReleaseDateInfo.h"
#include "catalogue/manager/SeriesInfo.h"
#include "catalogue/manager/SetInfo.h"
#include "tools/contentcards/CatalogueContent.h"

namespace {

using Json = engine::packages::DataAsset::Json;
using Schedule = catalogue::ReleaseDateInfo::SerializationWrapper;

// The asset read back from the text its ToJson writes.
template <class Asset>
Asset ReadBack(const Asset& written) {
    // The trip goes through dumped text, not just the Json object, so the written form is tested
    // too. The target is a new object: a field that writer or reader forgets keeps its initial
    // value and shows up in the comparison.
    Asset read;
    read.FromJson(Json::parse(written.ToJson().dump()));
    return read;
}

TEST(CatalogueJson, EachDataAssetReadsBackEveryFieldItWrites) {
    catalogue::SetInfo set;
    set.setTitle = "Set A1";
    set.setId = "A1";
    set.setIcon = "a1_icon";
    set.isQvt = true;
    set.isTarvish = true;
    set.setAlternateIds = {"A1A", "A1B"};
    const auto setBack = ReadBack(set);
    EXPECT_EQ(setBack.setTitle, set.setTitle);
    EXPECT_EQ(setBack.setId, set.setId);
    EXPECT_EQ(setBack.setIcon, set.setIcon);
    EXPECT_TRUE(setBack.isQvt);
    EXPECT_TRUE(setBack.isTarvish);
    EXPECT_EQ(setBack.setAlternateIds, set.setAlternateIds);

    catalogue::SeriesInfo series;
    series.seriesID = "A";
    series.seriesTitle = "Series A";
    series.pattern = "a_pattern";
    series.accent = "a_accent";
    const auto seriesBack = ReadBack(series);
    EXPECT_EQ(seriesBack.seriesID, series.seriesID);
    EXPECT_EQ(seriesBack.seriesTitle, series.seriesTitle);
    EXPECT_EQ(seriesBack.pattern, series.pattern);
    EXPECT_EQ(seriesBack.accent, series.accent);

    catalogue::CardDataManifest manifest;
    // Series B has no sets on purpose: it must come back as an entry with an empty list and not
    // vanish.
    manifest.seriesToLoad = {{"A", {"A1", "A2"}}, {"B", {}}};
    const auto manifestBack = ReadBack(manifest);
    ASSERT_EQ(manifestBack.seriesToLoad.size(), 2u);
    EXPECT_EQ(manifestBack.seriesToLoad[0].seriesID, "A");
    EXPECT_EQ(manifestBack.seriesToLoad[0].setsToLoad, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(manifestBack.seriesToLoad[1].seriesID, "B");
    EXPECT_TRUE(manifestBack.seriesToLoad[1].setsToLoad.empty());

    catalogue::GoalInfo goal;
    goal.goalName = "ui_goal_water_deck";
    goal.goalIcon = "ui_goal_water_deck_icon";
    goal.goalQuery = "[EN Type] = 'W'";
    const auto goalBack = ReadBack(goal);
    EXPECT_EQ(goalBack.goalName, goal.goalName);
    EXPECT_EQ(goalBack.goalIcon, goal.goalIcon);
    EXPECT_EQ(goalBack.goalQuery, goal.goalQuery);

    catalogue::GoalsDataManifest goals;
    goals.goalsToLoad = {"ui_goal_complete_set", "ui_goal_water_deck"};
    EXPECT_EQ(ReadBack(goals).goalsToLoad, goals.goalsToLoad);
}

Schedule ScheduleOf(const std::vector<catalogue::ReleaseDateInfo::ReleaseData>& releases) {
    Schedule schedule;
    // The date is taken from _dateTime, which holds the text as it was read. Writing the parsed
    // dateTime instead would lose the original form, and the schedule could not come back
    // unchanged.
    for (const auto& r : releases)
        schedule.releases.push_back({r.releaseDateUTC._dateTime, r.cardDatabases, r.assetBundles});
    return schedule;
}

TEST(CatalogueJson, TheReleaseScheduleReadsBackWhatItWrites) {
    Schedule schedule;
    // The three releases use three date forms, and the first two each leave one of their lists
    // empty, so that empty lists are read back as well.
    schedule.releases.push_back({"2023-02-01T00:00:00Z", {{"a1", "A1_{0}"}, {"A1A", "A1A_{0}"}}, {}});
    schedule.releases.push_back({"3/5/2021 7:09 PM", {}, {"a9", "a9_.*_{0}"}});
    schedule.releases.push_back({"2023-03-01T02:00:00+02:00", {{"A1", "A1_{0}_r2"}}, {}});
    const std::string text = catalogue::WriteReleaseSchedule(schedule);
    catalogue::JsonReleasesProvider provider(text);
    const auto read = provider.GetReleasesData();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].releaseDateUTC.dateTime, core::MakeDateTime(2023, 2, 1));
    // The slashed date is read month first, so 3/5/2021 is 5 March, and 7:09 PM becomes 19:09.
    EXPECT_EQ(read[1].releaseDateUTC.dateTime, core::MakeDateTime(2021, 3, 5, 19, 9));
    // The offset is taken off to reach UTC: 02:00 at +02:00 is midnight on 1 March.
    EXPECT_EQ(read[2].releaseDateUTC.dateTime, core::MakeDateTime(2023, 3, 1));
    ASSERT_EQ(read[0].cardDatabases.size(), 2u);
    EXPECT_EQ(read[0].cardDatabases[1].seriesID, "A1A");
    EXPECT_EQ(read[0].cardDatabases[1].databaseName, "A1A_{0}");
    EXPECT_EQ(read[1].assetBundles, (std::vector<std::string>{"a9", "a9_.*_{0}"}));
    // Comparing the whole text also covers what is not checked above, such as the order of
    // releases and the spelling of each date.
    EXPECT_EQ(catalogue::WriteReleaseSchedule(ScheduleOf(read)), text);
}

// A schedule that cannot be read is the schedule's own error, which the release manager reports; a JSON
// error of any kind must not reach it unconverted.
TEST(CatalogueJson, AnUnreadableReleaseScheduleIsAScheduleError) {
    // The cases fail at different stages: no text, text cut short, a wrong top-level type, numbers
    // too large for a double, and dates that are no date or no string. The -1e400 stands beside a
    // valid date, so a bad number fails the schedule even outside the date field.
    const std::vector<std::string> texts = {
        "",
        "{\"releases\": [",
        "[]",
        "{\"releases\": 1e999}",
        "{\"releases\": [{\"releaseDateUTC\": \"2023-02-01T00:00:00Z\", \"size\": -1e400}]}",
        "{\"releases\": [{\"releaseDateUTC\": \"not a date\"}]}",
        "{\"releases\": [{\"releaseDateUTC\": 5}]}",
    };
    for (const auto& text : texts) {
        // The provider is built outside the check, so the error has to come from GetReleasesData
        // and not from the constructor.
        catalogue::JsonReleasesProvider provider(text);
        EXPECT_THROW((void)provider.GetReleasesData(), catalogue::ReleaseScheduleError) << text;
    }
}

// The text an asset's reader makes of the bytes, written again.
template <class Asset>
std::string Rewritten(const std::string& bytes) {
    // Asset appears only in the body, so callers must name it. All instances share one signature,
    // which lets the map below hold them as plain function pointers.
    Asset read;
    read.FromJson(Json::parse(bytes));
    return read.ToJson().dump();
}

std::string RewrittenSchedule(const std::string& bytes) {
    // The schedule is read through its provider, not through FromJson, so it needs this path of
    // its own: parse, turn back into the writer's form, write.
    catalogue::JsonReleasesProvider provider(bytes);
    return catalogue::WriteReleaseSchedule(ScheduleOf(provider.GetReleasesData()));
}

// What the sample content tool writes is exactly what the readers read and would write again.
TEST(CatalogueJson, TheSampleCatalogueIsWrittenInTheFormItIsRead) {
    contentcards::CatalogueOptions options;
    options.sets = 6;
    options.cardsPerSet = 8;
    options.languages = {"en"};
    options.large = true;
    const auto sample = contentcards::BuildCatalogueContent(options);
    const std::map<std::string, std::string (*)(const std::string&)> readers = {
        {catalogue::SetInfo::kTypeName, Rewritten<catalogue::SetInfo>},
        {catalogue::SeriesInfo::kTypeName, Rewritten<catalogue::SeriesInfo>},
        {catalogue::CardDataManifest::kTypeName, Rewritten<catalogue::CardDataManifest>},
        {catalogue::GoalInfo::kTypeName, Rewritten<catalogue::GoalInfo>},
        {catalogue::GoalsDataManifest::kTypeName, Rewritten<catalogue::GoalsDataManifest>}};
    // Counts what was really compared; without it the test would pass on a sample in which no
    // asset matched.
    std::map<std::string, int> seen;
    for (const auto& package : sample.packages) {
        for (const auto& asset : package.assets) {
            // The schedule is recognised by its asset name, the others by their type. Assets that
            // are neither, such as card tables, are skipped.
            const bool schedule = asset.name == "releasedateinfo";
            auto reader = readers.find(asset.type);
            if (!schedule && reader == readers.end()) continue;
            ++seen[schedule ? "schedule" : asset.type];
            // For the schedule the iterator may be the end of the map, so it is only dereferenced
            // on the other branch.
            const std::string again = schedule ? RewrittenSchedule(asset.bytes) : reader->second(asset.bytes);
            // The bytes themselves are compared, so a change in key order or spacing fails here
            // even if the values agree.
            EXPECT_EQ(again, asset.bytes) << package.name << "/" << asset.name;
        }
    }
    // Six is the number of sets asked for in the options, in a single language. A type that never
    // came up counts as 0 and fails its check.
    EXPECT_EQ(seen[catalogue::SetInfo::kTypeName], 6);
    EXPECT_EQ(seen[catalogue::CardDataManifest::kTypeName], 1);
    EXPECT_EQ(seen[catalogue::GoalsDataManifest::kTypeName], 1);
    EXPECT_GE(seen[catalogue::SeriesInfo::kTypeName], 3);
    EXPECT_GE(seen[catalogue::GoalInfo::kTypeName], 1);
    EXPECT_EQ(seen["schedule"], 1);
}

}  // namespace
