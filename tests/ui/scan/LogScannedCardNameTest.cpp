// SPDX-License-Identifier: MIT
#include "ui/scan/LogScannedCardName.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace {

TEST(LogScannedCardNameTest, TheLabelShowsTheScannedCardsName) {
    engine::Runtime runtime;
    engine::GameObject& object = *engine::GameObject::Create("log");
    auto& output = object.AddComponent<engine::Text>();
    auto& logger = object.AddComponent<LogScannedCardName>();
    logger.logOutput = &output;
    logger.CardScanned("pl1_5_en", {"pl1_6_en"});
    EXPECT_EQ(output.text(), "pl1_5_en");
    // Without a label there is nothing to show and nothing fails.
    logger.logOutput = nullptr;
    logger.CardScanned("pl1_6_en", {});
}

}  // namespace
