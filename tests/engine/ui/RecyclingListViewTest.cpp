// SPDX-License-Identifier: MIT
#include "engine/ui/RecyclingListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {
namespace {

// Checks the recycling list through the views it keeps, the data indices bound to them and the
// scroll position it reports. When the list needs a cell it asks the data source, which takes a
// view from the list by template and binds the data index to it, so a reused view tells which cell
// it now stands for. The fixture wires list, source and template together but leaves the source
// unset, so a test can change counts, sizes or looping first and then call Show. After that the
// tests step the runtime by hand, and several checks depend on whether a frame has run.
class NumberCell : public ListCellView {
  public:
    void Bind(int index) {
        bound = index;
        gameObject().SetName("Cell" + std::to_string(index));
    }
    void RefreshCellView() override { ++refreshes; }
    int bound = -1;
    int refreshes = 0;
};

// A component rather than a plain object, so that a test can destroy it while the list still
// refers to it. Changes to its fields reach the list when it next asks, which the tests force with
// ReloadData.
class Numbers : public Component, public IListViewDataSource {
  public:
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int dataIndex) override {
        // With no sizes given every cell is 100 long. Otherwise sizes needs an entry for each
        // index below count, because the lookup is not range checked.
        return sizes.empty() ? 100.f : sizes[static_cast<size_t>(dataIndex)];
    }
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
        // The list decides whether this is a new view or a recycled one. The cast is unchecked and
        // holds because the "NumberCell" template puts a NumberCell on its root.
        auto* cell = static_cast<NumberCell*>(list.GetCellView(Template{"NumberCell"}));
        // Binding on every request is what gives a recycled view its new index. The list returns
        // null for a template that has no cell view, hence the test.
        if (cell) cell->Bind(dataIndex);
        return cell;
    }
    int count = 100;
    std::vector<float> sizes;
};

// A 200 x 300 list at (100, 100) of 100-unit cells.
class RecyclingListViewTest : public UiTest {
  protected:
    // The template has to be registered before the first Show, since the source asks for it by
    // name. The listener is added here so that created counts from the very first view.
    RecyclingListViewTest() {
        runtime.world().RegisterTemplate("NumberCell", [](GameObject& root) {
            EnsureRectTransform(root);
            root.AddComponent<Image>();
            root.AddComponent<NumberCell>();
        });
        RectTransform& view = Box("List", {100, 100, 200, 300});
        list = &view.gameObject().AddComponent<RecyclingListView>();
        data = &view.gameObject().AddComponent<Numbers>();
        list->cellViewInstantiated.AddListener([this](RecyclingListView&, ListCellView&) { ++created; });
    }
    // Kept out of the constructor so that tests and derived fixtures can set up the list first.
    // The step gives the list a frame in which to lay out its cells.
    void Show() {
        list->SetDataSource(data);
        runtime.Step();
    }
    // Gives the data indices in the order of the active views, so a comparison checks both which
    // cells are shown and their order.
    std::vector<int> Bound() const {
        std::vector<int> out;
        for (ListCellView* c : list->activeCellViews()) out.push_back(static_cast<NumberCell*>(c)->bound);
        return out;
    }

    RecyclingListView* list;
    Numbers* data;
    // Counts views instantiated, not views bound: it stays put when a view is reused.
    int created = 0;
};

// The 300 view over 100-unit cells holds exactly three; cell 3 begins at 300, right on the edge,
// and gets no view. The scroll range is the content less the view: 100 * 100 - 300 = 9700.
TEST_F(RecyclingListViewTest, MakesViewsOnlyForVisibleCells) {
    Show();
    EXPECT_TRUE(list->Initialized());
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(created, 3);
    EXPECT_FLOAT_EQ(list->container().rect().height, 10000);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 9700);
    EXPECT_EQ(list->activeCellViews()[1]->gameObject().name(), "Cell1");
}

TEST_F(RecyclingListViewTest, ScrollingRebindsRecycledViews) {
    Show();
    list->SetScrollPosition(150);
    runtime.Step();
    // The view covers 150 to 450, which cuts cells 1 and 4, so four views are the most this list
    // can need.
    EXPECT_EQ(Bound(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list->StartDataIndex(), 1);
    EXPECT_EQ(list->EndDataIndex(), 4);
    // Steps of 37 do not divide the cell size, so the edges fall at many different offsets within
    // a cell. The last position is 262 * 37 = 9694, whose view ends at 9994, inside cell 99.
    for (float p = 0; p <= 9700; p += 37) {
        list->SetScrollPosition(p);
        runtime.Step();
    }
    // Never more views than fit in the view at once.
    EXPECT_LE(created, 4);
    EXPECT_EQ(list->EndDataIndex(), 99);
}

TEST_F(RecyclingListViewTest, CellsArePlacedByTheirSizesAndSpacing) {
    data->count = 3;
    data->sizes = {50, 120, 80};
    list->SetSpacing(10);
    list->SetPadding({0, 0, 5, 0});
    // Sizes, spacing and padding are all set before the source is attached, so the first layout
    // already uses them.
    Show();
    const auto cells = list->activeCellViews();
    ASSERT_EQ(cells.size(), 3u);
    // Corner 1 is a top corner. World y grows upwards and the list's top is at 100 + 300 = 400, so
    // each cell's top is 400 less everything above it.
    const auto top = [](ListCellView* c) {
        return EnsureRectTransform(c->gameObject()).GetWorldCorners()[1].y;
    };
    EXPECT_FLOAT_EQ(top(cells[0]), 400 - 5);
    EXPECT_FLOAT_EQ(top(cells[1]), 400 - 5 - 50 - 10);
    EXPECT_FLOAT_EQ(top(cells[2]), 400 - 5 - 50 - 10 - 120 - 10);
    EXPECT_FLOAT_EQ(EnsureRectTransform(cells[1]->gameObject()).rect().height, 120);
    EXPECT_FLOAT_EQ(list->container().rect().height, 5 + 50 + 10 + 120 + 10 + 80);
}

TEST_F(RecyclingListViewTest, ReloadAsksAgainAndKeepsViews) {
    Show();
    data->count = 2;
    list->ReloadData();
    // Read without a step: the reload rebuilds the active views at once. The third view is no
    // longer active, and nothing new is made for the other two.
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1}));
    EXPECT_EQ(created, 3);
    data->count = 0;
    list->ReloadData();
    EXPECT_TRUE(Bound().empty());
    // With no cells there is no first index, which is reported as -1.
    EXPECT_EQ(list->StartDataIndex(), -1);
}

TEST_F(RecyclingListViewTest, ReloadStopsAGlideAndShowsTheStart) {
    Show();
    // A positive velocity moves towards later cells. The assertion after the step makes sure there
    // is a glide to stop.
    list->SetLinearVelocity(3000);
    runtime.Step();
    ASSERT_GT(list->ScrollPosition(), 0);
    list->ReloadData();
    // Ten frames leave time for any leftover speed to show as movement.
    runtime.StepFrames(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(list->LinearVelocity(), 0);
}

TEST_F(RecyclingListViewTest, ReloadAtAShareOfTheLength) {
    Show();
    // The share is taken of the scroll range, not of the content length: 0.5 * 9700 = 4850.
    list->ReloadData(0.5f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 4850);
}

// The expected position is the cell's start, plus cellOffset of the cell's size, less
// scrollerOffset of the view's size, kept within 0 to 9700. Cell 99 starts at 9900 and is cut to
// 9700; cell 0 with half a view taken off gives -150 and is raised to 0.
struct JumpCase {
    const char* name;
    int dataIndex;
    float scrollerOffset, cellOffset;
    float expected;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class ListJump : public RecyclingListViewTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ListJump, ImmediateJumpPlacesTheCell) {
    Show();
    list->JumpToDataIndex(GetParam().dataIndex, GetParam().scrollerOffset, GetParam().cellOffset, false);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), GetParam().expected) << GetParam().name;
    // No frame has run since the jump, so the jump itself must have created or rebound the view.
    EXPECT_NE(list->GetCellViewAtDataIndex(GetParam().dataIndex), nullptr) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListJump,
                         ::testing::Values(JumpCase{"to the top", 10, 0, 0, 1000},
                                           JumpCase{"centred", 10, 0.5f, 0.5f, 1000 + 50 - 150},
                                           JumpCase{"clamped at the end", 99, 0, 0, 9700},
                                           JumpCase{"clamped at the start", 0, 0.5f, 0, 0}));

TEST_F(RecyclingListViewTest, AnimatedJumpTweensAndCompletesOnce) {
    Show();
    int completions = 0;
    list->JumpToDataIndex(20, 0, 0, false, RecyclingListView::TweenType::Linear, 1, [&] { ++completions; });
    EXPECT_TRUE(list->IsTweening());
    runtime.StepSeconds(0.5);
    // A linear tween to 2000 in one second is halfway at 1000. One frame at 60 a second moves
    // about 33, so 40 allows for being a frame off.
    EXPECT_NEAR(list->ScrollPosition(), 1000, 40);
    // Takes the total to 1.1 seconds, past the end, where the position must be the exact target
    // and the callback must have run once.
    runtime.StepSeconds(0.6);
    EXPECT_FALSE(list->IsTweening());
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 2000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(list->StartDataIndex(), 20);
}

TEST_F(RecyclingListViewTest, EasedJumpStartsSlowly) {
    Show();
    list->JumpToDataIndex(40, 0, 0, false, RecyclingListView::TweenType::EaseInOutCubic, 1);
    runtime.StepSeconds(0.25);
    // The cubic curve gives 4 * 0.25^3 = 0.0625 of the way after a quarter of the time, about 250
    // of 4000, whereas a linear tween would be at 1000.
    EXPECT_LT(list->ScrollPosition(), 4000 * 0.1f);
    list->InterruptTween();
    const float stopped = list->ScrollPosition();
    runtime.StepFrames(5);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), stopped);
}

// Five cells of 100 make a repetition of 500. Looping is switched on before Show, so the first
// layout is already repeated.
class LoopingListTest : public RecyclingListViewTest {
  protected:
    LoopingListTest() {
        data->count = 5;
        list->SetLoop(true);
    }
};

// Starting one repetition in leaves room to scroll back. The cell view index counts across
// repetitions, so 5 is data index 0 of the second one.
TEST_F(LoopingListTest, StartsInTheMiddleRepetition) {
    Show();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 500);
    EXPECT_EQ(list->StartCellViewIndex(), 5);
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2}));
}

// The wrap shifts by whole repetitions, so the cells on screen stay the same: 150 + 500 = 650 and
// 1300 - 500 = 800. At 800 the view ends at 1100 and shows cells 8, 9 and 10, which are data 3, 4
// and 0.
TEST_F(LoopingListTest, ScrollingPastAnEndWrapsAround) {
    Show();
    list->SetScrollPosition(150);  // far into the first repetition
    runtime.Step();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 650);
    EXPECT_EQ(list->StartDataIndex(), 1);
    list->SetScrollPosition(1300);  // its view would end past the last repetition but one
    runtime.Step();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 800);
    EXPECT_EQ(Bound(), (std::vector<int>{3, 4, 0}));
}

TEST_F(LoopingListTest, FewCellsRepeatEnoughToFillTheView) {
    data->count = 2;  // 200 a repetition in a 300 view
    Show();
    for (float p : {0.f, 150.f, 390.f, 1000.f, 333.f}) {
        list->SetScrollPosition(p);
        runtime.Step();
        const float end = list->ScrollPosition() + list->ScrollRectSize();
        EXPECT_LE(end, list->container().rect().height) << p;
        // One repetition is 200 long, so the list must never come to rest inside the first one.
        EXPECT_GE(list->ScrollPosition(), 200) << p;
    }
}

// Positions are read straight after each jump, before a frame can wrap them. Data index 4 lies at
// 400 and 900; from 500 the first is 100 away and the second 400, unless the direction is forced.
TEST_F(LoopingListTest, JumpTakesTheClosestRepetition) {
    Show();
    list->JumpToDataIndex(4);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400);  // 4 before, rather than 900 after
    list->SetScrollPosition(500);
    list->JumpToDataIndex(4, 0, 0, true, RecyclingListView::TweenType::Immediate, 0, {},
                          RecyclingListView::LoopJumpDirection::Down);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 900);
}

TEST_F(LoopingListTest, AnimatedJumpAcrossTheWrapArrives) {
    Show();
    list->SetScrollPosition(1100);
    runtime.Step();
    int done = 0;
    // Forward to data index 4 lies at 1400, whose view ends past the repetitions kept: the list
    // re-centres on the way and keeps the tween on track.
    list->JumpToDataIndex(
        4, 0, 0, false, RecyclingListView::TweenType::EaseInOutCubic, 1, [&] { ++done; },
        RecyclingListView::LoopJumpDirection::Down);
    runtime.StepSeconds(1.1);
    EXPECT_EQ(done, 1);
    // The target of 1400 less one repetition of 500.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 900);
    EXPECT_EQ(list->StartDataIndex(), 4);
}

TEST_F(RecyclingListViewTest, DragEventsAndSettlingVelocity) {
    Show();
    int begins = 0, ends = 0, scrolled = 0;
    list->scrollerBeginDrag.AddListener([&](RecyclingListView&) { ++begins; });
    list->scrollerEndDrag.AddListener([&](RecyclingListView&) { ++ends; });
    list->scrollerScrolled.AddListener([&](RecyclingListView&, Vector2, float) { ++scrolled; });
    Down({200, 150});
    for (int i = 1; i <= 4; ++i) Move({200, 150 + 50.f * static_cast<float>(i)});
    Up();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(scrolled, 0);
    EXPECT_TRUE(list->IsScrolling());
    EXPECT_GT(list->LinearVelocity(), 0);
    ASSERT_TRUE(runtime.StepUntil([this] { return list->LinearVelocity() == 0; }, 1000));
    EXPECT_FALSE(list->IsScrolling());
    // The pointer travels 4 * 50 = 200 in all, so anything beyond that comes from the glide after
    // release.
    EXPECT_GT(list->ScrollPosition(), 200);
}

TEST_F(RecyclingListViewTest, RefreshAndClear) {
    Show();
    list->RefreshActiveCellViews();
    for (ListCellView* c : list->activeCellViews()) EXPECT_EQ(static_cast<NumberCell*>(c)->refreshes, 1);
    list->ClearAll();
    runtime.Step();
    EXPECT_TRUE(list->activeCellViews().empty());
    EXPECT_EQ(list->container().gameObject().childCount(), 0);
    list->ReloadData();
    // ClearAll destroyed the three recycled views as well, so the reload makes three more.
    EXPECT_EQ(created, 6);
}

TEST_F(RecyclingListViewTest, CellDestroyedElsewhereIsMadeAgain) {
    Show();
    Destroy(list->activeCellViews()[1]->gameObject());
    runtime.Step();
    // The gap stays while the visible range is unchanged. Scrolling away and back makes the list
    // ask for cell 1 again.
    EXPECT_EQ(Bound(), (std::vector<int>{0, 2}));
    list->SetScrollPosition(1000);
    runtime.Step();
    list->SetScrollPosition(0);
    runtime.Step();
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecyclingListViewTest, TemplateWithoutCellViewIsAnError) {
    runtime.world().RegisterTemplate("Plain", [](GameObject& root) { EnsureRectTransform(root); });
    LogCapture log;
    EXPECT_EQ(list->GetCellView(Template{"Plain"}), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, "The cell template \"Plain\" has no cell view at its root");
}

// The list must notice that its source is gone. From here on data points to a destroyed component
// and must not be used.
TEST_F(RecyclingListViewTest, DestroyedDataSourceEmptiesTheList) {
    Show();
    Destroy(*data);
    runtime.Step();
    list->ReloadData();
    EXPECT_TRUE(list->activeCellViews().empty());
}

TEST_F(LoopingListTest, HorizontalCarouselCentresACell) {
    list->SetScrollDirection(RecyclingListView::ScrollDirection::Horizontal);
    Show();
    EXPECT_FLOAT_EQ(list->ScrollRectSize(), 200);
    // Jumping to data index 2 from 500 takes the copy at 700: 700 + 50 - 100 = 650. The view then
    // covers 650 to 850, which cuts cells 6 and 8, data 1 and 3.
    EXPECT_FLOAT_EQ(list->container().rect().width, 2000);  // four repetitions of 500
    // The cell of data index 2 centred in the view: its middle at the view's middle.
    list->JumpToDataIndex(2, 0.5f, 0.5f, false);
    ListCellView* cell = list->GetCellViewAtDataIndex(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(EnsureRectTransform(cell->gameObject()).WorldCenter().x, 200);
    EXPECT_EQ(list->StartDataIndex(), 1);
    EXPECT_EQ(list->EndDataIndex(), 3);
    // Dragging left moves on to later cells.
    Down({250, 250});
    Move({230, 250});
    Move({150, 250});
    Up();
    // The last move alone is 80 to the left, which takes 650 to 730.
    EXPECT_GT(list->ScrollPosition(), 700);
}

}  // namespace
}  // namespace engine::test
