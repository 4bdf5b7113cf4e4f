// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/audio/ClipLength.h"
#include "engine/packages/ResourceAssets.h"
#include "engine/resources/Resources.h"

namespace engine::audio::test {
namespace {

// The clips shipped under resources/audio load as audio clips and have the lengths they were made with.
TEST(BuiltInClipsTest, ShippedClipsLoadAndHaveTheirLengths) {
    Resources::SetFolder(std::filesystem::path(CC_SOURCE_DIR) / "resources");
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case c : {Case{"audio/click", 0.04}, Case{"audio/open", 0.12}, Case{"audio/close", 0.12},
                         Case{"audio/scan", 0.21}, Case{"audio/music", 3.0}}) {
        const auto clip = packages::ResourceAssets::Load<packages::AudioClip>(c.name);
        ASSERT_TRUE(clip) << c.name;
        const auto length = ClipLength(clip->data());
        ASSERT_TRUE(length) << c.name;
        EXPECT_NEAR(*length, c.seconds, 0.01) << c.name;
    }
}

}  // namespace
}  // namespace engine::audio::test
