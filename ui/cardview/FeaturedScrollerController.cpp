// SPDX-License-Identifier: MIT
#include "ui/cardview/FeaturedScrollerController.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "ui/cardview/ButtonPressFeatCard.h"
#include "ui/cardview/FeaturedCardCellView.h"
#include "ui/cardview/PinchZoomCore.h"

using TweenType = engine::RecyclingListView::TweenType;

namespace {

// Drives the featured carousel: it supplies the cells of a looping list, scales them by their
// distance from the centre and moves the list on by itself. Start copies the card data, hooks the
// list's events and starts the first jump and the AutoScroll routine. Dragging, pausing and
// disabling stop that routine; afterwards only canEnableAutoScroll is set, and Update starts a new
// routine once the list is nearly still. The AutoScroller handle and that flag are therefore
// changed together.
bool Running(const std::optional<engine::RoutineHandle>& handle) {
    engine::Runtime* runtime = engine::Runtime::Current();
    return handle && *handle && runtime && runtime->routines().IsRunning(*handle);
}

// What the carousel scales and measures: the cell's centred content, the cell itself without one.
engine::Transform* Shown(FeaturedCardCellView& cell) {
    engine::GameObject& root = cell.gameObject();
    if (root.childCount() > 0) return &root.GetChild(0)->transform();
    return &root.transform();
}

}  // namespace

void FeaturedScrollerController::Start() {
    autoScrollWait = engine::Seconds{autoScrollDelay};
    if (!myScroller) return;
    // The listeners hold a Ref and test it, because the list may raise an event after this
    // component is gone.
    engine::Ref<FeaturedScrollerController> self(this);
    myScroller->cellViewInstantiated.AddListener(
        [self](engine::RecyclingListView&, engine::ListCellView& cell) {
            if (self) self->OnCellCreated(cell);
        });
    myScroller->scrollerScrolled.AddListener([self](engine::RecyclingListView&, engine::Vector2, float) {
        if (self) self->OnScrolled();
    });
    myScroller->scrollerBeginDrag.AddListener([self](engine::RecyclingListView&) {
        if (self) self->OnDragStarted();
    });
    myScroller->scrollerEndDrag.AddListener([self](engine::RecyclingListView&) {
        if (self) self->OnDragEnded();
    });
    // This is a copy, so cards added to the manager's list later do not appear here.
    if (const FeaturedCardManager* featured = FeaturedCardManager::instance())
        _data = featured->featuredCardsData;
    started_ = true;
    if (_data.empty()) return;
    // Set after the listeners, so that cells created from here on reach OnCellCreated.
    myScroller->SetDataSource(this);
    scrollRect = &myScroller->scrollRect();
    scrollRect->SetInertia(true);
    currentIdx = static_cast<int>(_data.size());
    StartRoutine(FirstJump());
    AutoScroller = StartRoutine(AutoScroll());
}

void FeaturedScrollerController::OnEnable() {
    // Enabling can come before Start has run, when there is no data and no listener yet; Start
    // then does the first positioning itself.
    if (!started_ || !myScroller || !myScroller->Initialized() || _data.empty()) return;
    currentIdx = CenterIndex();
    Jump(currentIdx, TweenType::Linear, kReturnJumpTime);
    canEnableAutoScroll = true;
    AutoScroller.reset();
}

void FeaturedScrollerController::OnDisable() {
    StopAutoScroll();
}

void FeaturedScrollerController::StopAutoScroll() {
    if (AutoScroller && *AutoScroller) StopRoutine(*AutoScroller);
    // An empty handle is what lets Update see that no routine is running.
    AutoScroller.reset();
}

void FeaturedScrollerController::PauseScroll() {
    StopAutoScroll();
    canEnableAutoScroll = false;
}

// Starts nothing itself; Update does so when the list rests. Dropping the handle does not stop a
// routine, so PauseScroll has to come first.
void FeaturedScrollerController::ResumeScroll() {
    canEnableAutoScroll = true;
    AutoScroller.reset();
}

int FeaturedScrollerController::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(_data.size());
}

float FeaturedScrollerController::GetCellViewSize(engine::RecyclingListView&, int) {
    return cellWidth;
}

engine::ListCellView* FeaturedScrollerController::GetCellView(engine::RecyclingListView& list, int dataIndex,
                                                              int) {
    engine::ListCellView* view = list.GetCellView(featuredCardPrefab);
    auto* cell = view ? view->GetComponent<FeaturedCardCellView>() : nullptr;
    // An index outside the data leaves the cell as the list handed it over, without binding.
    if (cell && dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return view;
}

int FeaturedScrollerController::CenterIndex() const {
    const int count = static_cast<int>(_data.size());
    if (!myScroller || count == 0) return 0;
    // Counted on the list's cells: the data indexes of a looping list wrap, and the middle of two wrapped
    // indexes is not the card in the middle.
    const int first = myScroller->StartCellViewIndex();
    const int last = myScroller->EndCellViewIndex();
    if (first < 0 || last < 0) return 0;
    // With five cards and cells 7 to 11 in view, 11 - 4 / 2 = 9 and 9 % 5 = 4. With an even number
    // in view, such as 7 to 10, the later middle cell wins: 10 - 3 / 2 = 9.
    return (last - (last - first) / 2) % count;
}

void FeaturedScrollerController::Jump(int index, TweenType tween, float time) {
    // The two halves line up the middle of the card with the middle of the list.
    if (myScroller) myScroller->JumpToDataIndex(index, 0.5f, 0.5f, false, tween, time);
}

void FeaturedScrollerController::Update() {
    if (!myScroller || _data.empty()) return;
    engine::Vector2 velocity = myScroller->Velocity();
    if (myScroller->IsScrolling() && std::fabs(velocity.x) > scrollVelLimit) {
        // Limits the speed but keeps the direction: with the default limit, -12000 becomes -10000.
        velocity.x = std::copysign(scrollVelLimit, velocity.x);
        myScroller->SetVelocity(velocity);
    }
    if (velocity.magnitude() <= 0.01f && canEnableAutoScroll && !Running(AutoScroller)) {
        AutoScroller = StartRoutine(AutoScroll());
        // The flag allows one start only; the next one needs another drag, resume or enable.
        canEnableAutoScroll = false;
    }
}

void FeaturedScrollerController::OnCellCreated(engine::ListCellView& view) {
    auto* cell = view.GetComponent<FeaturedCardCellView>();
    if (!cell) return;
    // Cells are recorded when created, not when bound, so a recycled cell is not entered again.
    listElements.emplace_back(cell);
    if (auto* press = view.gameObject().GetComponentInChildren<ButtonPressFeatCard>(true))
        press->SetScrollerController(this);
    // A small starting size, which holds until the first scroll event works out the real one.
    Shown(*cell)->SetLocalScale({0.25f, 0.25f, 0.25f});
}

void FeaturedScrollerController::OnScrolled() {
    if (!centerPos) return;
    const float centre = centerPos->position().x;
    for (const auto& cell : listElements) {
        // Cells that are gone or inactive stay in the list and are passed over.
        if (!cell || !cell->gameObject().activeInHierarchy()) continue;
        engine::Transform* shown = Shown(*cell);
        const float d = std::fabs(shown->position().x - centre);
        // With maxDistance 268, a card 134 away is evaluated at 0.5, halfway along the curve.
        const float s = scaleCurve.Evaluate(PinchZoomCore::InverseLerp(0, maxDistance, d));
        shown->SetLocalScale({s, s, s});
    }
}

void FeaturedScrollerController::OnDragStarted() {
    // Cleared first, so Update cannot start the routine again while the finger rests on the list.
    canEnableAutoScroll = false;
    if (myScroller) myScroller->InterruptTween();
    StopAutoScroll();
    if (scrollRect) scrollRect->SetInertia(true);
}

void FeaturedScrollerController::OnDragEnded() {
    // Snap waits for the list to run out before it picks a card, so the drag's momentum is kept.
    StartRoutine(Snap());
    canEnableAutoScroll = true;
    AutoScroller.reset();
}

engine::Routine FeaturedScrollerController::FirstJump() {
    engine::Ref<FeaturedScrollerController> self(this);
    while (self && !(myScroller && myScroller->Initialized())) co_await engine::NextFrame{};
    // The wait also ends when the component is destroyed, hence the second test.
    if (!self) co_return;
    Jump(currentIdx, TweenType::Linear, kFirstJumpTime);
}

engine::Routine FeaturedScrollerController::AutoScroll() {
    engine::Ref<FeaturedScrollerController> self(this);
    while (self) {
        co_await engine::Seconds{autoScrollWait ? autoScrollWait->value : autoScrollDelay};
        if (!self) co_return;
        // Counted from what is in the centre now, so it goes on from wherever a drag ended. From
        // the last of five cards this asks for index 5, which the looping list has to take as card
        // 0.
        currentIdx = CenterIndex() + 1;
        Jump(currentIdx, TweenType::EaseInOutCubic, kMoveTime);
    }
}

engine::Routine FeaturedScrollerController::Snap() {
    engine::Ref<FeaturedScrollerController> self(this);
    while (self && myScroller && myScroller->LinearVelocity() != 0) co_await engine::NextFrame{};
    if (!self || !myScroller) co_return;
    Jump(CenterIndex(), TweenType::EaseInOutCubic, kMoveTime);
}
