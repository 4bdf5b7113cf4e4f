// SPDX-License-Identifier: MIT
#include "engine/ui/GridLayoutGroup.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/PopulateSetGrid.h"
#include "ui/browse/SetButtonActions.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/kit/TypeScale.h"
#include "ui/widgets/ExpandableTab.h"

namespace browse_test {
namespace {

// Checks the browse screen's list of series against the catalogue database: which sets get a
// button, how each series grid is laid out, and how a header opens and closes. The fixture starts
// the sample catalogue, builds the screen and lets it settle, so the tests begin with the list in
// place. Expected values are worked out from the sets the database returns for a series.
class SeriesListTest : public BrowseTest {
  protected:
    void SetUp() override {
        StartCatalogue();
        BuildBrowse();
        Settle();
    }
    SetButtonParts* Button(const std::string& setId) {
        engine::GameObject* found = engine::GameObject::Find("Set_" + setId);
        return found ? found->GetComponent<SetButtonParts>() : nullptr;
    }
};

TEST_F(SeriesListTest, OneHeaderPerSeriesWithAButtonPerShownSet) {
    const auto& sample = Sample();
    for (const auto& seriesId : sample.content.seriesIds) {
        ASSERT_TRUE(Shown("Series_" + seriesId)) << seriesId;
        // Every id returned here must have a loaded button, so the database has to leave out the
        // future and disabled sets that the loop below expects to be absent.
        for (const auto& setId : database->GetAllSetIdsForSeries(seriesId)) {
            SetButtonParts* parts = Button(setId);
            ASSERT_TRUE(parts) << setId;
            EXPECT_TRUE(parts->isLoaded) << setId;
            EXPECT_TRUE(parts->setInfo) << setId;
        }
    }
    for (const auto& set : sample.content.sets)
        if (set.future || set.disabled) EXPECT_FALSE(Shown("Set_" + set.setId)) << set.setId;
}

TEST_F(SeriesListTest, ASeriesWithASingleSetDrawsItCloserAndSmaller) {
    for (auto* grid : engine::World::Current()->FindObjectsOfType<PopulateSetGrid>(true)) {
        const auto sets = database->GetAllSetIdsForSeries(grid->seriesId);
        auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
        int column = 0;
        int row = 0;
        grid->GetColumnAndRow(*layout, column, row);
        // Sets fill up to three rows, and the column count is the set count divided by three,
        // rounded up: four sets give 3 rows and (4 + 2) / 3 = 2 columns.
        EXPECT_EQ(row, std::min<int>(3, static_cast<int>(sets.size()))) << grid->seriesId;
        EXPECT_EQ(column, (static_cast<int>(sets.size()) + 2) / 3) << grid->seriesId;
        const bool single = sets.size() == 1;
        EXPECT_FLOAT_EQ(layout->spacing().x, single ? 15 : ui::kit::Space(2)) << grid->seriesId;
        for (const auto& parts : grid->setButtonParts)
            EXPECT_FLOAT_EQ(parts->transform().localScale().x, single ? 0.9f : 1) << grid->seriesId;
    }
}

TEST_F(SeriesListTest, HeadersOpenToTheirGridAndCloseAgain) {
    const std::string series = "Series_" + Sample().content.seriesIds.front();
    auto& header = *Find(series).GetComponentInParent<ExpandableTab>();
    auto& rect = *header.GetComponent<engine::RectTransform>();
    const float closed = rect.sizeDelta().y;
    EXPECT_FALSE(header.IsOpen());
    Tap(series);
    Settle();
    EXPECT_TRUE(header.IsOpen());
    EXPECT_GT(rect.sizeDelta().y, closed + 200);
    Tap(series);
    Settle();
    // Closing must restore the exact height measured before the first tap.
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, closed);
}

}  // namespace
}  // namespace browse_test
