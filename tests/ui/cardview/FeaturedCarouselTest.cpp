// SPDX-License-Identifier: MIT
#include <string>

#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/cardview/CardViewTemplates.h"
#include "ui/cardview/FeaturedCardManager.h"
#include "ui/cardview/FeaturedCarouselView.h"
#include "ui/cardview/FullCardOverlayView.h"
#include "ui/cardview/FullCardScroller.h"

namespace browse_test {
namespace {

// The carousel heading the browse tab, on the sample's featured cards: the second card of the first set
// in every language, a card number the first set lacks, and the third card of the second set.
class FeaturedCarouselTest : public BrowseTest {
  protected:
    // The configuration is filled before the featured manager initialises from it, and the
    // templates are registered before the overlay and the carousel are built. The carousel is then
    // handed to the host, through which the tests open and close the viewer.
    void SetUp() override {
        StartCatalogue();
        // Keys go in lower case, the form in which the configuration looks them up.
        for (const auto& [key, value] : Sample().content.configValues)
            config->configEntries[engine::AsciiLower(key)] = value;
        ui::cardview::RegisterTemplates(runtime.world());
        featured = Manager<FeaturedCardManager>("FeaturedCardManager");
        ASSERT_TRUE(Run(featured->InitializeManager()));
        // The tests index entries 0 to 2 directly, so a different count has to stop them here.
        ASSERT_EQ(featured->featuredCardsData.size(), 3u);
        viewer = &ui::cardview::BuildFullCardOverlay(*host);
        BuildBrowse();
        carousel = &ui::cardview::BuildFeaturedCarousel(*frame.browseContent);
        host->featuredCardScroller = carousel;
        Settle();
    }
    std::string Cell(int entry) const {
        return "Featured_" + featured->featuredCardsData[static_cast<std::size_t>(entry)].cardImageName;
    }
    float Position() const { return carousel->myScroller->ScrollPosition(); }
    // Both halves matter: no scrolling routine is running, and none may be started either.
    bool Paused() const { return !carousel->canEnableAutoScroll && !carousel->AutoScroller; }

    FeaturedCardManager* featured = nullptr;
    FullCardOverlayManager* viewer = nullptr;
    FeaturedScrollerController* carousel = nullptr;
};

TEST_F(FeaturedCarouselTest, ACardOpensTheViewerOnTheFeaturedCardsThatHaveARow) {
    for (int entry = 0; entry < 3; ++entry) EXPECT_TRUE(Shown(Cell(entry))) << Cell(entry);
    // Stopped first, so that the cells do not move away beneath the taps.
    carousel->PauseScroll();
    Settle();
    // Entry 1 is the card number that its set lacks, so it has an image but no row.
    Tap(Cell(1));
    Settle();
    EXPECT_FALSE(Shown("CardClose")) << "an entry without a card row has nothing to show or own";
    Tap(Cell(2));
    Settle();
    ASSERT_TRUE(Shown("CardClose"));
    // Of the three entries only 0 and 2 have a row. The viewer's list leaves entry 1 out, so
    // featured entry 2 sits at index 1 of that list.
    ASSERT_EQ(viewer->fullCardScroller->cardList.size(), 2u);
    EXPECT_EQ(viewer->fullCardScroller->MiddleCard(), featured->featuredCardsData[2].card);
    EXPECT_EQ(viewer->fullCardScroller->cardListIndex, 1);
}

TEST_F(FeaturedCarouselTest, AnOpenOverlayPausesTheCarouselAndClosingItResumes) {
    EXPECT_TRUE(carousel->AutoScroller) << "advancing while left alone";
    const float before = Position();
    runtime.StepSeconds(2.5f);
    EXPECT_GT(Position(), before);
    // The card is chosen by its image name before the overlay opens, so the viewer has something
    // to show when it appears.
    viewer->SetCard(featured->featuredCardsData[0].cardImageName);
    host->OpenOverlay(FullCardOverlayManager::kOverlayIndex);
    EXPECT_TRUE(Paused());
    // Leaves time for movement already under way to come to rest; only then is the position worth
    // comparing.
    runtime.StepSeconds(1.5f);
    const float paused = Position();
    runtime.StepSeconds(2.5f);
    // An exact comparison: a paused list may not drift at all.
    EXPECT_EQ(Position(), paused);
    Tap("CardClose");
    Settle();
    EXPECT_TRUE(carousel->AutoScroller) << "back to advancing once the list is at rest";
    runtime.StepSeconds(2.5f);
    EXPECT_NE(Position(), paused) << "moving again (a looping list may jump back a whole lap)";
}

}  // namespace
}  // namespace browse_test
