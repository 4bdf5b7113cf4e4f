// SPDX-License-Identifier: MIT
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObjects.h"

namespace engine {

// Keeps cell views only for the visible part of a list. ReloadData asks the source for the cell
// count and sizes, Resize turns them into start offsets, and RefreshActive searches those offsets
// for the visible range, recycles views outside it and asks the source for the missing ones; the
// source can take them from the pool through GetCellView. Scroll events reach OnScrolled, which
// moves a looping list back towards its middle before refreshing. Changing the source, direction
// or looping only marks a reload as pending, and Start, Update or a jump carries it out.
IListViewDataSource* RecyclingListView::dataSource() const {
    // A data source that is a component counts as gone once it is destroyed.
    if (sourceIsComponent_ && sourceOwner_.get() == nullptr) return nullptr;
    return source_;
}

void RecyclingListView::SetDataSource(IListViewDataSource* source) {
    source_ = source;
    // The cast tells a component source, whose destruction the reference can notice, from any
    // other object. For the latter only the raw pointer is held, so it has to outlive its use here
    // or be replaced with null.
    sourceOwner_ = dynamic_cast<Component*>(source);
    sourceIsComponent_ = sourceOwner_.get() != nullptr;
    reloadPending_ = true;
}

ScrollRect& RecyclingListView::scrollRect() const {
    ScrollRect* scroll = GetComponent<ScrollRect>();
    // Reading this property can therefore add a component, although the method is const; callers
    // never have to handle a missing one.
    if (!scroll) scroll = &gameObject().AddComponent<ScrollRect>();
    return *scroll;
}

RectTransform& RecyclingListView::container() const {
    ScrollRect& scroll = scrollRect();
    if (!scroll.content()) {
        RectTransform& content = CreateUIObject("Container", &gameObject());
        scroll.SetContent(&content);
    }
    return *scroll.content();
}

// Looks in the pool first and instantiates only when nothing there matches. A reused view comes
// back active but still carries its earlier content, so the source has to bind it again.
ListCellView* RecyclingListView::GetCellView(const Template& cellTemplate) {
    // Views destroyed elsewhere leave empty references behind, which are dropped before the
    // search.
    std::erase_if(recycled_, [](const Ref<ListCellView>& r) { return !r; });
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        ListCellView* cell = it->get();
        // Matching is by template name alone, so two templates with the same name share their
        // pooled views.
        if (cell && cell->cellIdentifier_ == cellTemplate.name) {
            recycled_.erase(it);
            cell->gameObject().SetActive(true);
            return cell;
        }
    }
    World* world = World::Current();
    // Without a current world nothing can be made, and the call ends in the error branch below
    // with null.
    GameObject* made = world ? world->Instantiate(cellTemplate, &container().gameObject()) : nullptr;
    ListCellView* cell = made ? made->GetComponent<ListCellView>() : nullptr;
    if (!cell) {
        Debug::LogError("The cell template \"" + cellTemplate.name + "\" has no cell view at its root");
        if (made) Destroy(*made);
        return nullptr;
    }
    cell->cellIdentifier_ = cellTemplate.name;
    EnsureRectTransform(*made);
    // Raised for new views only, not for reused ones, which makes it the place for one-time setup.
    cellViewInstantiated.Invoke(*this, *cell);
    return cell;
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    // Cleared before the source is called, so that a change made from one of its callbacks stays
    // pending for the next update.
    reloadPending_ = false;
    for (auto& ref : active_) {
        // Every shown view goes to the pool, which makes RefreshActive ask the source for each
        // visible cell again even if its index is unchanged.
        if (ListCellView* cell = ref.get()) Recycle(*cell);
    }
    active_.clear();
    activeStart_ = activeEnd_ = -1;
    IListViewDataSource* source = dataSource();
    dataCount_ = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    sizes_.assign(static_cast<size_t>(dataCount_), 0);
    float set = 0;
    for (int i = 0; i < dataCount_; ++i) {
        sizes_[static_cast<size_t>(i)] = std::max(0.f, source->GetCellViewSize(*this, i));
        set += sizes_[static_cast<size_t>(i)] + spacing_;
    }
    repeats_ = 1;
    if (loop_ && dataCount_ > 0) {
        // One repetition before the shown one and enough after it for a whole view; a list whose
        // cells have no length needs none.
        const float views = set > 0 ? std::ceil(ScrollRectSize() / set) : 0;
        // With a view of 500 and a set of 200, ceil(2.5) = 3 views give 6 repetitions. The cap
        // limits the number of cells when a set is tiny compared with the view.
        repeats_ = 3 + static_cast<int>(std::min(views, 1000.f));
    }
    // Has to come before the positioning below, which reads the new start offsets and the
    // container's new length.
    Resize();
    tweening_ = false;
    // A glide from before the reload would carry the new data away from where it is asked to show.
    scrollRect().StopMovement();
    // A looping list starts in its middle repetition so that it can scroll either way.
    const float start = loop_ && dataCount_ > 0 ? CellStart(dataCount_) : 0;
    // A looping list spreads the factor over one repetition. Otherwise it covers the scrollable
    // distance: content of 1000 in a view of 400 leaves 600, so 0.5 starts at 300.
    const float span = loop_ ? SetLength() : ScrollSize();
    SetScrollPosition(start + Mathf::Clamp01(scrollPositionFactor) * span);
    RefreshActive();
    initialized_ = true;
}

// The data count and offsets stay, so the next refresh asks the source for the visible cells anew.
void RecyclingListView::ClearAll() {
    for (auto& ref : active_) {
        if (ListCellView* cell = ref.get()) Destroy(cell->gameObject());
    }
    for (auto& ref : recycled_) {
        if (ListCellView* cell = ref.get()) Destroy(cell->gameObject());
    }
    active_.clear();
    recycled_.clear();
    activeStart_ = activeEnd_ = -1;
}

void RecyclingListView::RefreshActiveCellViews() {
    for (ListCellView* cell : activeCellViews()) cell->RefreshCellView();
}

std::vector<ListCellView*> RecyclingListView::activeCellViews() const {
    std::vector<ListCellView*> out;
    for (const auto& ref : active_) {
        if (ListCellView* cell = ref.get()) out.push_back(cell);
    }
    return out;
}

// In a looping list several shown cells can stand for the same data index; the one with the lowest
// cell index wins, because the active cells are kept sorted.
ListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (ListCellView* cell : activeCellViews()) {
        if (cell->dataIndex_ == dataIndex) return cell;
    }
    return nullptr;
}

float RecyclingListView::ScrollPosition() const {
    const Vector2 p = container().anchoredPosition();
    // Scrolling forward moves the content up (positive y) in a vertical list but left (negative x)
    // in a horizontal one, hence the sign change. SetScrollPosition mirrors it.
    return axis() == 1 ? p.y : -p.x;
}

void RecyclingListView::SetScrollPosition(float position) {
    // A looping position is left unclamped; LoopJumpIfNeeded brings it back into range on the next
    // scroll event.
    if (!loop_) position = Mathf::Clamp(position, 0, ScrollSize());
    RectTransform& content = container();
    Vector2 p = content.anchoredPosition();
    AxisOf(p, axis()) = axis() == 1 ? position : -position;
    content.SetAnchoredPosition(p);
}

float RecyclingListView::ScrollSize() const {
    // Zero when the content is shorter than the view, which pins a list without looping to its
    // start.
    return std::max(0.f, AxisOf(container().rect().size(), axis()) - ScrollRectSize());
}

float RecyclingListView::ScrollRectSize() const {
    return AxisOf(scrollRect().viewRect().rect().size(), axis());
}

float RecyclingListView::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0 ? ScrollPosition() / size : 0;
}

Vector2 RecyclingListView::Velocity() const {
    return scrollRect().velocity();
}

void RecyclingListView::SetVelocity(Vector2 v) {
    scrollRect().SetVelocity(v);
}

float RecyclingListView::LinearVelocity() const {
    return AxisOf(Velocity(), axis());
}

void RecyclingListView::SetLinearVelocity(float v) {
    Vector2 velocity = Velocity();
    AxisOf(velocity, axis()) = v;
    SetVelocity(velocity);
}

bool RecyclingListView::IsScrolling() const {
    return tweening_ || scrollRect().dragging() || LinearVelocity() != 0;
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        bool useSpacing, TweenType tweenType, float tweenTime,
                                        std::function<void()> jumpComplete,
                                        LoopJumpDirection loopJumpDirection) {
    // A pending reload runs first, so that the index and offsets refer to the current data. If the
    // list is then empty, the call returns without invoking jumpComplete.
    if (reloadPending_) ReloadData();
    if (dataCount_ <= 0) return;
    // The second modulo handles negative indexes: with 10 cells, -1 becomes 9 and 12 becomes 2.
    dataIndex = ((dataIndex % dataCount_) + dataCount_) % dataCount_;
    const float current = ScrollPosition();
    const float view = ScrollRectSize();
    // Finds the scroll position that lines up the two offsets. A cell at 300 of size 100 with
    // spacing 10, both offsets 0.5 and a view of 400 gives 295 + 55 - 200 = 150, which puts the
    // cell's middle, 350, at the view's middle.
    auto target = [&](int cellIndex) {
        float start = CellStart(cellIndex), size = CellSize(cellIndex);
        if (useSpacing) {
            start -= spacing_ / 2;
            size += spacing_;
        }
        return start + cellOffset * size - scrollerOffset * view;
    };
    float to = target(dataIndex);
    if (loop_) {
        // The repetition nearest the current position, or the nearest one in the asked direction.
        float best = 0;
        bool found = false;
        for (int r = 0; r < repeats(); ++r) {
            const float candidate = target(dataIndex + r * dataCount_);
            const float d = candidate - current;
            if (loopJumpDirection == LoopJumpDirection::Up && d > 0) continue;
            if (loopJumpDirection == LoopJumpDirection::Down && d < 0) continue;
            if (!found || std::fabs(d) < std::fabs(best - current)) {
                best = candidate;
                found = true;
            }
        }
        // If no repetition lies in the asked direction, the target in the first repetition stands.
        if (found) to = best;
    } else {
        // Cells near the end cannot reach the asked place: with a scrollable distance of 600, a
        // target of 900 stops at 600.
        to = Mathf::Clamp(to, 0, ScrollSize());
    }
    // Any remaining glide would keep moving the content away from the jump's path.
    scrollRect().StopMovement();
    if (tweenType == TweenType::Immediate || tweenTime <= 0) {
        // An earlier animated jump is abandoned here without its completion being called.
        tweening_ = false;
        SetScrollPosition(to);
        RefreshActive();
        if (jumpComplete) jumpComplete();
        return;
    }
    // From here Update drives the movement. A jump already under way is replaced together with its
    // completion, and the new one starts from the current position.
    tweening_ = true;
    tweenType_ = tweenType;
    tweenFrom_ = current;
    tweenTo_ = to;
    tweenTime_ = tweenTime;
    tweenElapsed_ = 0;
    jumpComplete_ = std::move(jumpComplete);
}

void RecyclingListView::OnBeginDrag(PointerEventData&) {
    scrollerBeginDrag.Invoke(*this);
}

void RecyclingListView::OnEndDrag(PointerEventData&) {
    scrollerEndDrag.Invoke(*this);
}

void RecyclingListView::SetScrollDirection(ScrollDirection d) {
    scrollDirection_ = d;
    // The anchors and the scroll position belong to the old axis, so they are reset at once, while
    // the sizes wait for the reload.
    Configure();
    reloadPending_ = true;
}

void RecyclingListView::SetLoop(bool v) {
    loop_ = v;
    if (v) scrollRect().SetMovementType(ScrollRect::MovementType::Unrestricted);
    reloadPending_ = true;
}

void RecyclingListView::Awake() {
    Configure();
    // The listener captures a reference instead of the bare pointer, so an event arriving after
    // this list is destroyed finds null and does nothing.
    Ref<RecyclingListView> self(this);
    scrollListenerId_ = scrollRect().onValueChanged.AddListener([self](Vector2 v) {
        if (RecyclingListView* list = self.get()) list->OnScrolled(v);
    });
}

void RecyclingListView::Configure() {
    ScrollRect& scroll = scrollRect();
    RectTransform& content = container();
    const bool vertical = axis() == 1;
    scroll.SetVertical(vertical);
    scroll.SetHorizontal(!vertical);
    // The container hangs from the view's start edge and stretches across it.
    content.SetAnchorMin(vertical ? Vector2{0, 1} : Vector2{0, 0});
    content.SetAnchorMax(vertical ? Vector2{1, 1} : Vector2{0, 1});
    // With the pivot on the start edge, later size changes extend the container away from that
    // edge, and position zero shows the first cell.
    content.SetPivot(vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
    content.SetAnchoredPosition({});
}

void RecyclingListView::Start() {
    if (reloadPending_) ReloadData();
    initialized_ = true;
}

void RecyclingListView::Update() {
    if (reloadPending_) ReloadData();
    if (!tweening_) return;
    // Unscaled time keeps a jump moving at its normal pace when game time is slowed or paused.
    tweenElapsed_ += Time::unscaledDeltaTime();
    const float t = tweenTime_ > 0 ? Mathf::Clamp01(tweenElapsed_ / tweenTime_) : 1;
    scrollRect().StopMovement();
    SetScrollPosition(Mathf::LerpUnclamped(tweenFrom_, tweenTo_, Ease(tweenType_, t)));
    RefreshActive();
    if (t >= 1) {
        tweening_ = false;
        // The completion is moved out and the tween flag cleared before the call, so a callback
        // can start another jump without having its new state overwritten here.
        auto done = std::move(jumpComplete_);
        jumpComplete_ = nullptr;
        if (done) done();
    }
}

void RecyclingListView::OnDestroy() {
    // Looks the component up directly, because scrollRect() would add one if it were already gone.
    if (ScrollRect* scroll = GetComponent<ScrollRect>())
        scroll->onValueChanged.RemoveListener(scrollListenerId_);
}

// Accepts 0 up to and including cellCount(), whose entry marks the end of the last cell and its
// spacing. It relies on Resize having filled the table.
float RecyclingListView::CellStart(int cellIndex) const {
    return starts_[static_cast<size_t>(cellIndex)];
}

float RecyclingListView::CellSize(int cellIndex) const {
    // Sizes are stored for one repetition only, so cell indexes from later repetitions wrap
    // around. There has to be at least one data cell.
    return sizes_[static_cast<size_t>(cellIndex % dataCount_)];
}

float RecyclingListView::SetLength() const {
    // One repetition: every cell and the spacing after it.
    return dataCount_ > 0 ? starts_[static_cast<size_t>(dataCount_)] - starts_[0] : 0;
}

// Builds the offset table and the container's length. Paddings 10 and 20, sizes 50 and 30 and
// spacing 5 give starts 10, 65 and 100, and a length of 100 - 5 + 20 = 115, since no spacing
// follows the last cell.
void RecyclingListView::Resize() {
    const int count = cellCount();
    const float before = static_cast<float>(axis() == 1 ? padding_.top : padding_.left);
    const float after = static_cast<float>(axis() == 1 ? padding_.bottom : padding_.right);
    starts_.assign(static_cast<size_t>(count) + 1, before);
    float at = before;
    for (int i = 0; i < count; ++i) {
        starts_[static_cast<size_t>(i)] = at;
        at += CellSize(i) + spacing_;
    }
    starts_[static_cast<size_t>(count)] = at;
    const float length = (count > 0 ? at - spacing_ : before) + after;
    RectTransform& content = container();
    Vector2 size = content.sizeDelta();
    AxisOf(size, axis()) = length;
    // With anchors stretched across the view, a delta of zero makes the container exactly as wide
    // as the view on the other axis.
    AxisOf(size, 1 - axis()) = 0;
    content.SetSizeDelta(size);
}

void RecyclingListView::OnScrolled(Vector2 normalized) {
    // The shift comes first, so that cells are chosen for the final position and listeners are
    // told that one too.
    LoopJumpIfNeeded();
    RefreshActive();
    scrollerScrolled.Invoke(*this, normalized, ScrollPosition());
}

void RecyclingListView::LoopJumpIfNeeded() {
    if (!loop_ || dataCount_ <= 0) return;
    const float set = SetLength();
    // Cells without length would mean dividing by zero below, and there is no repetition to move
    // by.
    if (set <= 0) return;
    const float position = ScrollPosition();
    // Kept from the start of the second repetition to a view before the end of the last but one, by
    // moving one repetition at a time.
    const float low = CellStart(dataCount_);
    const float high = CellStart(dataCount_ * (repeats_ - 1)) - ScrollRectSize();
    float shift = 0;
    // A position set far outside takes several repetitions at once.
    if (position < low) shift = std::ceil((low - position) / set) * set;
    // With a set of 200 and a high limit of 510, position 560 gives ceil(0.25) = 1 set back, to
    // 360. Whole sets show the same data, so the picture does not change.
    if (position > high) shift = -std::ceil((position - high) / set) * set;
    if (shift == 0) return;
    Vector2 delta;
    AxisOf(delta, axis()) = axis() == 1 ? shift : -shift;
    scrollRect().MoveContentBy(delta);
    // A running jump's endpoints move along with the content; otherwise its next step would pull
    // the list back by the shift.
    tweenFrom_ += shift;
    tweenTo_ += shift;
}

void RecyclingListView::RefreshActive() {
    // The source's GetCellView can run arbitrary code, including code that scrolls the list. A
    // nested call is dropped so that it cannot alter the active cells while they are being
    // rebuilt.
    if (refreshing_) return;
    refreshing_ = true;
    const int count = cellCount();
    int first = -1, last = -1;
    if (count > 0) {
        const float from = ScrollPosition(), to = from + ScrollRectSize();
        // The first cell that ends after the view's start, and the last that starts before its end.
        const auto begin = starts_.begin();
        // A cell's end is the next start less the spacing, so the search covers entries 1 to
        // count. Starts 0, 60, 120, 180 with spacing 10 and a view from 55 to 155: the first end
        // past 55 is 110, giving cell 1, and the last start before 155 is 120, giving cell 2.
        auto it = std::upper_bound(begin + 1, begin + count + 1, from,
                                   [this](float v, float start) { return v < start - spacing_; });
        first = static_cast<int>(it - begin) - 1;
        auto jt = std::lower_bound(begin, begin + count, to);
        last = static_cast<int>(jt - begin) - 1;
        // Positions beyond either end of the content still yield a valid range of at least one
        // cell.
        first = std::clamp(first, 0, count - 1);
        last = std::clamp(last, first, count - 1);
    }
    // Cells that left the range go back to the pool first, so that entering cells can reuse them.
    std::vector<Ref<ListCellView>> kept;
    for (auto& ref : active_) {
        ListCellView* cell = ref.get();
        if (!cell) continue;
        if (cell->cellIndex_ < first || cell->cellIndex_ > last)
            Recycle(*cell);
        else
            kept.push_back(ref);
    }
    active_ = std::move(kept);
    IListViewDataSource* source = dataSource();
    if (source && first >= 0) {
        for (int i = first; i <= last; ++i) {
            const bool shown = std::any_of(active_.begin(), active_.end(), [i](const Ref<ListCellView>& r) {
                return r && r->cellIndex_ == i;
            });
            // Cells that stay in view keep their binding; only entering ones are requested.
            if (shown) continue;
            // With 10 data cells, cell 23 asks for data index 3. A null answer leaves a gap, which
            // the next refresh asks about again.
            ListCellView* cell = source->GetCellView(*this, i % dataCount_, i);
            if (!cell) continue;
            // Set once the source has returned, so it should use the indexes passed to it and not
            // those stored in the cell.
            cell->cellIndex_ = i;
            cell->dataIndex_ = i % dataCount_;
            cell->active_ = true;
            active_.emplace_back(cell);
        }
    }
    // Entering cells were appended, so order has to be restored before the first and last entries
    // can serve as the shown range.
    std::sort(active_.begin(), active_.end(), [](const Ref<ListCellView>& a, const Ref<ListCellView>& b) {
        return a->cellIndex_ < b->cellIndex_;
    });
    for (size_t k = 0; k < active_.size(); ++k) {
        Place(*active_[k]);
        // Keeps the order in the hierarchy equal to the order along the list.
        active_[k]->gameObject().SetSiblingIndex(static_cast<int>(k));
    }
    activeStart_ = active_.empty() ? -1 : active_.front()->cellIndex_;
    activeEnd_ = active_.empty() ? -1 : active_.back()->cellIndex_;
    refreshing_ = false;
}

// Clears the indexes and hides the view without removing it from the active cells; the caller does
// that.
void RecyclingListView::Recycle(ListCellView& cell) {
    cell.cellIndex_ = cell.dataIndex_ = -1;
    cell.active_ = false;
    cell.gameObject().SetActive(false);
    recycled_.emplace_back(&cell);
}

// Needs a valid cell index, so it runs after indexes are assigned. World y points up, hence a
// vertical cell starting at 120 sits at y = -120.
void RecyclingListView::Place(ListCellView& cell) {
    RectTransform& rect = EnsureRectTransform(cell.gameObject());
    const bool vertical = axis() == 1;
    const float start = CellStart(cell.cellIndex_), size = CellSize(cell.cellIndex_);
    rect.SetAnchorMin(vertical ? Vector2{0, 1} : Vector2{0, 0});
    rect.SetAnchorMax(vertical ? Vector2{1, 1} : Vector2{0, 1});
    rect.SetPivot(vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
    rect.SetSizeDelta(vertical ? Vector2{0, size} : Vector2{size, 0});
    rect.SetAnchoredPosition(vertical ? Vector2{0, -start} : Vector2{start, 0});
}

// Maps elapsed share to travelled share. Except for Immediate, each curve runs from 0 to 1: at t =
// 0.5 EaseOutCubic gives -0.125 + 1 = 0.875, and both halves of EaseInOutCubic meet at 0.5.
float RecyclingListView::Ease(TweenType type, float t) {
    switch (type) {
        case TweenType::Immediate:
            return 1;
        case TweenType::Linear:
            return t;
        case TweenType::EaseInCubic:
            return t * t * t;
        case TweenType::EaseOutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case TweenType::EaseInOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
    }
    return t;
}

}  // namespace engine
