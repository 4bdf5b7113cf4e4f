// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/search/DebugSearchButtons.h"
#include "ui/shell/DebugManager.h"

namespace {

// Checks that the sort button's label reports the debug flag, by building a new button for each
// value and reading its text after one step.
class DebugSearchButtonsTest : public widgets_test::WidgetTest {
  protected:
    std::string LabelWith(bool flag) {
        // Set before the button's component exists, because the label takes the flag as it stands
        // when the component starts.
        debug->sortResultsByArchetype = flag;
        engine::GameObject& button = Stretched("SortButton").gameObject();
        auto& text = Stretched("Text", &button).gameObject().AddComponent<engine::Text>();
        button.AddComponent<DebugSortByArchetypeId1>();
        runtime.Step();
        return text.text();
    }
    DebugManager* debug = &engine::GameObject::Create("DebugManager")->AddComponent<DebugManager>();
};

TEST_F(DebugSearchButtonsTest, TheSortLabelShowsTheFlagAsItStoodAtStart) {
    EXPECT_EQ(LabelWith(true), "SORT BY ARCHETYPE ID[ON]");
    EXPECT_EQ(LabelWith(false), "SORT BY ARCHETYPE ID[OFF]");
}

}  // namespace
