// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Signal.h"

namespace engine {

class ListCellView;
class RecyclingListView;
class RectTransform;
class ScrollRect;

// What a recycling list shows: how many cells, how long each is along the list, and the cell view for a
// data index (taken from the list's GetCellView so that views are reused).
class IListViewDataSource {
  public:
    virtual ~IListViewDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

// A long scrolling list that keeps cell views only for the cells in view and rebinds them as they
// scroll. It sits on the object of a ScrollRect whose content it sizes and fills. Looping repeats the
// data so the list scrolls on for ever. Sizes are asked for when the data is reloaded.
class RecyclingListView : public MonoBehaviour, public IBeginDragHandler, public IEndDragHandler {
  public:
    enum class ScrollDirection { Vertical, Horizontal };
    enum class TweenType { Immediate, Linear, EaseInCubic, EaseOutCubic, EaseInOutCubic };
    // Which repetition of a data index a looping list jumps to.
    enum class LoopJumpDirection { Closest, Up, Down };

    Signal<RecyclingListView&, ListCellView&> cellViewInstantiated;
    // The scroll rectangle's normalised position and the list's scroll position, after every move.
    Signal<RecyclingListView&, Vector2, float> scrollerScrolled;
    Signal<RecyclingListView&> scrollerBeginDrag;
    Signal<RecyclingListView&> scrollerEndDrag;

    IListViewDataSource* dataSource() const;
    // The data is reloaded at the next update.
    void SetDataSource(IListViewDataSource* source);

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void SetScrollDirection(ScrollDirection d);
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { spacing_ = v; }
    // Space before the first and after the last cell (top and bottom, or left and right).
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset v) { padding_ = v; }
    bool loop() const { return loop_; }
    // A looping list scrolls without edges.
    void SetLoop(bool v);

    ScrollRect& scrollRect() const;
    RectTransform& container() const;
    // True once the list has laid out its data for the first time.
    bool Initialized() const { return initialized_; }

    // A reused view made from the template when one is recycled, else a new one under the container.
    ListCellView* GetCellView(const Template& cellTemplate);
    // Asks the data source again for everything and shows the list from the given share of its length.
    void ReloadData(float scrollPositionFactor = 0);
    // Destroys every cell view, shown and recycled.
    void ClearAll();
    void RefreshActiveCellViews();

    int NumberOfCells() const { return dataCount_; }
    // Distance scrolled from the start, and its largest value.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ScrollSize() const;
    float ScrollRectSize() const;
    float NormalizedScrollPosition() const;

    // The shown cells: cell indexes and the data indexes they stand for; -1 when none is shown.
    int StartCellViewIndex() const { return activeStart_; }
    int EndCellViewIndex() const { return activeEnd_; }
    int StartDataIndex() const { return activeStart_ < 0 ? -1 : activeStart_ % dataCount_; }
    int EndDataIndex() const { return activeEnd_ < 0 ? -1 : activeEnd_ % dataCount_; }
    std::vector<ListCellView*> activeCellViews() const;
    ListCellView* GetCellViewAtDataIndex(int dataIndex) const;

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    // The speed along the list's direction.
    float LinearVelocity() const;
    void SetLinearVelocity(float v);
    bool IsScrolling() const;
    bool IsTweening() const { return tweening_; }
    // Stops a jump where it is; its completion is not called.
    void InterruptTween() { tweening_ = false; }

    // Scrolls so that the cell of the data index sits at scrollerOffset of the view (0 its start, 1 its
    // end), aligned by cellOffset of the cell (0 its start, 1 its end); with useSpacing the cell's share
    // of the spacing counts as part of it. A looping list picks the repetition by loopJumpDirection.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                         bool useSpacing = true, TweenType tweenType = TweenType::Immediate,
                         float tweenTime = 0, std::function<void()> jumpComplete = {},
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Configure();
    int axis() const { return scrollDirection_ == ScrollDirection::Vertical ? 1 : 0; }
    int repeats() const { return repeats_; }
    int cellCount() const { return dataCount_ * repeats(); }
    float CellStart(int cellIndex) const;
    float CellSize(int cellIndex) const;
    float SetLength() const;
    void Resize();
    void OnScrolled(Vector2 normalized);
    void LoopJumpIfNeeded();
    void RefreshActive();
    void Recycle(ListCellView& cell);
    void Place(ListCellView& cell);
    static float Ease(TweenType type, float t);

    Ref<Component> sourceOwner_;
    IListViewDataSource* source_ = nullptr;
    bool sourceIsComponent_ = false;
    ScrollDirection scrollDirection_ = ScrollDirection::Vertical;
    float spacing_ = 0;
    RectOffset padding_;
    bool loop_ = false;

    bool initialized_ = false;
    bool reloadPending_ = false;
    int dataCount_ = 0;
    // How many times a looping list lays its data out: enough that a view never runs off either end.
    int repeats_ = 1;
    std::vector<float> sizes_;
    // Start of each cell from the container's start, and one past the last.
    std::vector<float> starts_;
    std::vector<Ref<ListCellView>> active_;
    std::vector<Ref<ListCellView>> recycled_;
    int activeStart_ = -1;
    int activeEnd_ = -1;
    int scrollListenerId_ = 0;
    bool refreshing_ = false;

    bool tweening_ = false;
    TweenType tweenType_ = TweenType::Immediate;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenElapsed_ = 0;
    std::function<void()> jumpComplete_;
};

}  // namespace engine
