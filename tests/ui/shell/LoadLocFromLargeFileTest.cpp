// SPDX-License-Identifier: MIT
#include "ui/shell/LoadLocFromLargeFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/shell/PrivacyAndTOUManager.h"
#include "ui/widgets/TextCellView.h"

namespace {

// A text of the given length, '.' everywhere but at the line-feed positions.
std::string TextWithFeeds(std::size_t length, std::vector<std::size_t> feeds) {
    std::string s(length, '.');
    // Each position must be below the length, because this indexing has no bounds check.
    for (std::size_t at : feeds) s[at] = '\n';
    return s;
}

// The starts are the offsets where the expected blocks begin, so their number is also the expected
// number of blocks.
struct BlockCase {
    const char* name;
    std::size_t length;
    std::vector<std::size_t> feeds;
    std::vector<std::size_t> starts;
};

class Blocks : public ::testing::TestWithParam<BlockCase> {};

// A line feed at a cut opens the next block. With feeds at 650, 720 and 1480, the one at 650 comes
// too early for a size of 700, so the first cut is at 720. The second block reaches 700 characters
// at 1420 and ends at 1480.
TEST_P(Blocks, EndBeforeTheFirstLineFeedPastTheBlockSize) {
    const BlockCase& c = GetParam();
    const std::string text = TextWithFeeds(c.length, c.feeds);
    const auto blocks = LoadLocFromLargeFile::CutIntoBlocks(text, 700);
    // Must stop the test on a mismatch, since the loop indexes the starts by block number.
    ASSERT_EQ(blocks.size(), c.starts.size());
    std::string joined;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Before a block is appended, the joined length is that block's offset in the text.
        EXPECT_EQ(joined.size(), c.starts[i]) << "block " << i;
        joined += blocks[i];
    }
    EXPECT_EQ(joined, text);
}

// An empty text gives no blocks at all, not one empty block.
INSTANTIATE_TEST_SUITE_P(Texts, Blocks,
                         ::testing::Values(BlockCase{"ThreeBlocks", 1500, {650, 720, 1480}, {0, 720, 1480}},
                                           BlockCase{"Short", 600, {100}, {0}},
                                           BlockCase{"NoFeedAfterTheBlockSize", 1000, {10}, {0}},
                                           BlockCase{"Empty", 0, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ViewerTest : public widgets_test::WidgetTest {};

TEST_F(ViewerTest, ShowsTheLegalTextWithRoomBelowTheLastBlock) {
    auto* legal = engine::GameObject::Create("Legal");
    auto& manager = legal->AddComponent<PrivacyAndTOUManager>();
    manager.privacy = std::string(600, 'p');
    manager.termsOfUse = "terms";
    runtime.world().RegisterTemplate("Cell", [](engine::GameObject& root) {
        engine::EnsureRectTransform(root);
        auto& text = root.AddComponent<engine::Text>();
        root.AddComponent<TextCellView>().text = &text;
    });
    auto& rect = Stretched("Viewer");
    rect.gameObject().AddComponent<engine::RecyclingListView>();
    auto& sample = Stretched("Sample").gameObject().AddComponent<engine::Text>();
    auto& viewer = rect.gameObject().AddComponent<LoadLocFromLargeFile>();
    viewer.textCellPrefab = engine::Template{"Cell"};
    viewer.sampleTextSize = &sample;
    runtime.StepFrames(2);
    ASSERT_EQ(viewer.textBlocks.size(), 1u);
    EXPECT_EQ(viewer.textBlocks[0], manager.privacy);
    // Measures the same text in the sample, so its preferred height is what the block needs; the
    // last block gets 400 more.
    sample.SetText(manager.privacy);
    EXPECT_FLOAT_EQ(viewer.textBlocksHeights[0], sample.preferredHeight() + 400);
    EXPECT_EQ(viewer.myTextScroller->NumberOfCells(), 1);
}

}  // namespace
