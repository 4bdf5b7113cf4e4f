// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unordered_set>

#include "catalogue/data/CardStage.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {
namespace {

// Checks the fixed set of card stages: lookup by format flags, the character of each stage, and
// ordering, equality, hashing and text. Lookups are compared by address, because a stage is a
// shared static object and callers get a reference to that object rather than a copy.
TEST(CardStage, FromFormatFlagsFindsTheStage) {
    EXPECT_EQ(&CardStage::FromFormatFlags(FormatFlags::None), &CardStage::None);
    EXPECT_EQ(&CardStage::FromFormatFlags(FormatFlags::Stage_1), &CardStage::Stage1);
    EXPECT_EQ(&CardStage::FromFormatFlags(FormatFlags::Kind_21), &CardStage::Kind21);
    EXPECT_EQ(CardStage::Kind21.FormatChar(), U'^');
    EXPECT_EQ(CardStage::None.FormatChar(), U'\0');
    EXPECT_EQ(CardStage::formatStringMappings().at(U'M'), &CardStage::Kind13);
    EXPECT_EQ(CardStage::formatFlagsMappings().size(), 10u);
}

TEST(CardStage, NoStageFailsWithTheFlagsText) {
    try {
        // Two stage bits together match no single stage. The error carries the flags in text form,
        // which shows which combination was refused.
        CardStage::FromFormatFlags(FormatFlags::Basic_Stage | FormatFlags::Stage_1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "Basic_Stage, Stage_1");
    }
}

TEST(CardStage, OrderAndEquality) {
    EXPECT_GT(CardStage::Kind13.CompareTo(&CardStage::Kind12), 0);
    EXPECT_LT(CardStage::Basic.CompareTo(&CardStage::Stage2), 0);
    // Any stage sorts after null, and the result is exactly 1 rather than just positive.
    EXPECT_EQ(CardStage::Stage1.CompareTo(nullptr), 1);
    EXPECT_EQ(CardStage::Stage1.CompareTo(&CardStage::Stage1), 0);
    // The static form accepts null on both sides and treats two nulls as equal, while the member
    // form is false for null.
    EXPECT_TRUE(CardStage::Equals(nullptr, nullptr));
    EXPECT_FALSE(CardStage::Equals(&CardStage::Basic, nullptr));
    EXPECT_FALSE(CardStage::Basic.Equals(nullptr));
    EXPECT_TRUE(CardStage::Basic.Equals(&CardStage::Basic));
    EXPECT_FALSE(CardStage::Basic == CardStage::Stage1);
    // Basic is inserted twice and collapses to one element, which needs the hash and the equality
    // to agree.
    std::unordered_set<CardStage> set = {CardStage::Basic, CardStage::Basic, CardStage::Kind30};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(CardStage::None.ToString(), "None");
    EXPECT_EQ(CardStage::Kind30.ToString(), "Kind_30");
}

}  // namespace
}  // namespace catalogue::DataAccess
