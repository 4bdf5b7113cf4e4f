// SPDX-License-Identifier: MIT
#include "engine/ui/GridLayoutGroup.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/PopulateSetGrid.h"
#include "ui/browse/SetButtonActions.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/widgets/ExpandableTab.h"

namespace browse_test {
namespace {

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

}  // namespace
}  // namespace browse_test
