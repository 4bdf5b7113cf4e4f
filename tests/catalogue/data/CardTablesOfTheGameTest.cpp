// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "catalogue/data/CardDataRow.h"
#include "catalogue/data/DefaultCardNotesBuilder.h"
#include "catalogue/data/EngineLogger.h"
#include "catalogue/data/Errors.h"
#include "catalogue/data/HardcodedRarityManifest.h"
#include "engine/log/LogCapture.h"

namespace catalogue::DataAccess {
namespace {

// Checks the built-in tables and rules that card data relies on: the rarity list and its two
// lookup maps, the labels for card notes, the split of a set id into series and ordinal, and the
// mapping of logger levels to engine log types. The tables are compared with values written out
// here, so a change to an entry must be made in both places.
TEST(HardcodedRarityManifest, HoldsFortyOneUniqueRaritiesInSortOrder) {
    HardcodedRarityManifest manifest;
    const auto& all = manifest.RarityDefinitions();
    ASSERT_EQ(all.size(), 41u);
    // A repeated code or internal name would collapse in its map, so a size equal to the list's
    // proves that the keys are unique.
    EXPECT_EQ(manifest.rarityCodeToRarityDefinitionMap().size(), 41u);
    EXPECT_EQ(manifest.internalNameToRarityDefinitionMap().size(), 41u);
    // The comparison is strict, so it rules out equal sort values as well as a wrong order.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].RaritySortValue, all[i].RaritySortValue);
    const std::set<int> special = {10, 11, 13, 14, 15, 16, 20, 21,  23,  24, 40,
                                   41, 42, 43, 51, 52, 54, 82, 997, 998, 999};
    int specials = 0;
    for (const auto& d : all) specials += special.count(d.RaritySortValue) ? 1 : 0;
    // Sort values are unique, so 21 hits mean that each value in the set above occurs in the
    // manifest.
    EXPECT_EQ(specials, 21);
    EXPECT_EQ(manifest.rarityCodeToRarityDefinitionMap().at("KvelHRBE")->ToString(),
              "HyperRareBasicEnergy (KvelHRBE, 86)");
    EXPECT_EQ(manifest.internalNameToRarityDefinitionMap().at("RareRainbow")->RarityCode, "RR");
}

TEST(DefaultCardNotesBuilder, TwelveLabelsInInsertionOrder) {
    using F = FormatFlags;
    const auto& labels = DefaultCardNotesBuilder::formatFlagsToPropertiesMappings();
    // The order is not numeric: Kind_33 and Kind_34 come before Kind_05. A container sorted by
    // flag would fail here.
    const F order[] = {F::Kind_04, F::Kind_14, F::Kind_33, F::Kind_34, F::Kind_05, F::Kind_06,
                       F::Kind_12, F::Kind_20, F::Kind_25, F::Kind_26, F::Kind_27, F::Kind_29};
    ASSERT_EQ(labels.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(labels[i].first, order[i]);
        EXPECT_FALSE(labels[i].second.empty());
    }
}

TEST(CardSetId, SeriesAndOrdinalFromThePattern) {
    struct Case {
        const char* setId;
        const char* series;
        const char* ordinal;
    };
    // The series is lowered while the ordinal keeps its case, so SM1 gives sm and 1, and smalt
    // gives sm and alt. An id of letters alone may have no ordinal: DEBUG is all series, yet SMALT
    // splits before ALT.
    const Case cases[] = {
        {"SM1", "sm", "1"},     {"SWSH35", "swsh", "35"}, {"SM3-5", "sm", "3-5"}, {"SMALT", "sm", "ALT"},
        {"XY5A", "xy", "5A"},   {"DEBUG", "debug", ""},   {"SMQVT", "sm", "QVT"}, {"qzj2", "qzj", "2"},
        {"ALP12", "alp", "12"}, {"smalt", "sm", "alt"},
    };
    for (const auto& c : cases) {
        const auto [series, ordinal] = CardDataRow::GetSeriesNameAndOrdinal(c.setId);
        EXPECT_EQ(series, c.series) << c.setId;
        EXPECT_EQ(ordinal, c.ordinal) << c.setId;
    }
}

TEST(CardSetId, IdsOutsideThePatternFail) {
    // These fail for having no letters, being empty, a trailing underscore, an inner space, and
    // two letters after the digits; XY5A with one such letter is accepted.
    for (const char* id : {"123", "", "SM1_", "S M1", "SM12AB"}) {
        try {
            CardDataRow::GetSeriesNameAndOrdinal(id);
            // Unlike FAIL, this records the failure and lets the loop go on to the remaining ids.
            ADD_FAILURE() << id;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), std::string("Invalid card set ID: ") + id);
        }
    }
}

TEST(EngineLogger, WritesEachLevelToTheEngineLog) {
    // The capture has to exist before the first message is logged, or that message would be
    // missed.
    engine::LogCapture capture;
    EngineLogger logger;
    logger.LogDebug("a");
    logger.Log("b");
    logger.LogWarning("c");
    logger.LogError("d");
    ASSERT_EQ(capture.messages.size(), 4u);
    // Debug messages share the plain Log type with ordinary ones, so only the text prefix tells
    // them apart.
    EXPECT_EQ(capture.messages[0].text, "DEBUG: a");
    EXPECT_EQ(capture.messages[0].type, engine::LogType::Log);
    EXPECT_EQ(capture.messages[1].type, engine::LogType::Log);
    EXPECT_EQ(capture.messages[2].type, engine::LogType::Warning);
    EXPECT_EQ(capture.messages[3].type, engine::LogType::Error);
}

}  // namespace
}  // namespace catalogue::DataAccess
